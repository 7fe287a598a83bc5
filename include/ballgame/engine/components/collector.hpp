#pragma once
#ifndef BALLGAME_LAYER_COMPONENTS
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/script/class_builder.hpp"

namespace host {

// Marks an entity whose touch collects coins.
class Collector : public Component {
  public:
    static void describe(ClassBuilder<Collector>&) {}
};

}  // namespace host
