// Swells its entity's label for a moment whenever the text changes, so a counter that moved
// catches the eye. The text it starts with does not count as a change.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_COMPONENTS)
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include <string>

#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/script/class_builder.hpp"

namespace host {

class LabelPulse : public Component {
  public:
    static void describe(ClassBuilder<LabelPulse>& b);
    float scale = 1.35f;    // the font's size at the pulse's height, as a share of its own
    float duration = 0.3f;  // seconds of play

    void onAttach() override;
    void onHostFrame(float dt) override;
    bool pulsing() const { return age_ < duration; }

  private:
    std::string seen_;
    float baseSize_ = 0;
    float age_ = 1e9f;
    bool started_ = false;
};

}  // namespace host
