// Turns a shape description and an entity scale into a Bullet collision shape.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PHYSICS)
#error "a header of the engine's physics layer: no layer below it may include it"
#endif

#include <memory>

#include <glm/vec3.hpp>

#include "ballgame/engine/physics/physics_types.hpp"

class btCollisionShape;

namespace host::physics {

// Throws std::invalid_argument (naming `where`) for non-finite or non-positive sizes and
// a non-finite scale. A zero scale component is allowed: the shape shrinks to a sliver.
void validateShape(const Shape& shape, glm::vec3 scale, const char* where);

std::unique_ptr<btCollisionShape> makeShape(const Shape& shape, glm::vec3 scale);

}  // namespace host::physics
