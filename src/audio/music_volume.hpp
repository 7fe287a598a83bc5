// Drives the sound channel of its own entity at the chosen volume on every frame. VolumeManager
// and VolumeValueChange are the same script under two names (N only makes them distinct types).
#pragma once

#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

template <int N>
class MusicVolume : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<MusicVolume>& b) {
        b.op("SetVolume", &MusicVolume::SetVolume);
    }

    void onBegin() override { audioSrc = entity().template getComponent<host::AudioChannel>(); }

    // Every frame, unclamped: a volume set on the channel by other means does not last.
    void onTick() override {
        if (host::AudioChannel* channel = audioSrc.get()) channel->setVolume(musicVolume);
    }

    // Takes effect at the next tick; never stored.
    void SetVolume(float vol) { musicVolume = vol; }

    float volume() const { return musicVolume; }

  private:
    host::Ref<host::AudioChannel> audioSrc;
    float musicVolume = 1.0f;
};

using VolumeManager = MusicVolume<0>;
using VolumeValueChange = MusicVolume<1>;

}  // namespace game
