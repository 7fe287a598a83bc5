// A sound channel that plays when its UI element is pressed, by a finger or a bound key: a click
// on a button ("click.wav" unless told otherwise). A button that is not interactable is silent.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_COMPONENTS)
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include "ballgame/engine/components/audio_channel.hpp"

namespace host {

class PressSound : public AudioChannel {
  public:
    PressSound() { clip = "click.wav"; }
    static void describe(ClassBuilder<PressSound>& b);
    void onUiPress() override;
};

}  // namespace host
