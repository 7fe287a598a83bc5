// Where the scene is seen from: the entity's pose, a field of view and clip planes.
#pragma once
#ifndef BALLGAME_LAYER_COMPONENTS
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/script/class_builder.hpp"

namespace host {

class Camera : public Component {
  public:
    static void describe(ClassBuilder<Camera>& b);
    float fieldOfView = 60;
    float nearPlane = 0.1f;
    float farPlane = 500;
};

}  // namespace host
