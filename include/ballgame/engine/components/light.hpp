// The scene's sun: its strength and colour; the entity's rotation aims it.
#pragma once
#ifndef BALLGAME_LAYER_COMPONENTS
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/script/class_builder.hpp"

namespace host {

class Light : public Component {
  public:
    static void describe(ClassBuilder<Light>& b);
    float intensity = 1;
    Rgba color{1, 0.96f, 0.9f, 1};
};

}  // namespace host
