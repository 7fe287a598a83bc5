// Fades its entity's image from `color` to clear over `duration` seconds of play, then switches
// the entity off: a flash of the screen when it covers the canvas. Switched on again, it flashes
// again.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_COMPONENTS)
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/script/class_builder.hpp"

namespace host {

class ScreenFlash : public Component {
  public:
    static void describe(ClassBuilder<ScreenFlash>& b);
    Rgba color{1, 1, 1, 0.6f};
    float duration = 0.35f;

    void restart() { age_ = 0; }
    void onAttach() override;
    void onActiveChanged(bool active) override;
    void onHostFrame(float dt) override;

  private:
    float age_ = 0;
};

}  // namespace host
