// The scene's volume slider talks to this, not to the music entity: a scene that holds the music
// entity builds a fresh copy on every load, which removes itself at once, so a slider bound to
// it directly would go dead from the second visit on. This forwards to the one live music entity.
#pragma once

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/ui/ui_components.hpp"

namespace game {

class MusicVolumeControl : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<MusicVolumeControl>& b) {
        b.field("slider", &MusicVolumeControl::slider)
            .op("SetVolume", &MusicVolumeControl::SetVolume);
    }

    // The music outlives this scene: a slider built again starts where the volume was left.
    void onBegin() override;

    // Nothing happens while no music entity lives.
    void SetVolume(float vol);

    host::Ref<host::SliderControl> slider;
};

}  // namespace game
