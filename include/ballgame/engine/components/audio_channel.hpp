#pragma once
#ifndef BALLGAME_LAYER_COMPONENTS
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include <string>

#include "ballgame/engine/ids/slot_pool.hpp"
#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/script/class_builder.hpp"

namespace host {

namespace audio {
struct VoiceTag;
}

// A sound source: a clip from assets/audio, played on creation or by code.
class AudioChannel : public Component {
  public:
    static void describe(ClassBuilder<AudioChannel>& b);
    std::string clip;
    bool loop = false;
    bool playOnCreate = false;
    float volume = 1;

    void play();
    void stop();
    bool isPlaying() const;
    double position() const;
    void setVolume(float v);
    float currentVolume() const { return volume; }
    int plays() const { return plays_; }

    void onAttach() override;
    void onScriptsCreated() override;
    void onDetach() override;
    void onActiveChanged(bool active) override;

  private:
    int32_t clipId_ = -1;
    bool named_ = false;             // a clip name that was fit to load (loaded or not)
    SlotId<audio::VoiceTag> voice_;  // the sound card's id of the voice playing the clip
    int plays_ = 0;
};

}  // namespace host
