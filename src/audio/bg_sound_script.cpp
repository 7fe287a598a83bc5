#include "audio/bg_sound_script.hpp"

#include "ballgame/engine/scene/engine.hpp"

namespace game {

void BgSoundScript::onCreate() {
    if (BgSoundScript* live = instance.get(); live && live != this) {
        // The newcomer goes with everything on it, its sound channel included.
        host().destroy(entity());
        return;
    }
    instance = this;
    host().markPersistent(entity());
}

}  // namespace game
