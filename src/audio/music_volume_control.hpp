// The scene's volume buttons talk to this, not to the music entity: a scene that holds the music
// entity builds a fresh copy on every load, which removes itself at once, so a button bound to
// it directly would go dead from the second visit on. This forwards to the one live music entity.
#pragma once

#include "host/core/class_builder.hpp"
#include "host/core/entity_script.hpp"

namespace game {

class MusicVolumeControl : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<MusicVolumeControl>& b) {
        b.op("SetVolume", &MusicVolumeControl::SetVolume);
    }

    // Nothing happens while no music entity lives.
    void SetVolume(float vol);
};

}  // namespace game
