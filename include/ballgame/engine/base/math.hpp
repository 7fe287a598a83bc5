// Math types shared by the host and the game code.
#pragma once
#ifndef BALLGAME_LAYER_BASE
#error "a header of the engine's base layer: no layer below it may include it"
#endif

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace host {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Rgba&) const = default;
};

// Euler angles in degrees, applied as roll (z), then pitch (x), then yaw (y), all about world axes.
Quat quatFromEuler(Vec3 degrees);
// Inverse of quatFromEuler, each angle in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// Rotation of `degrees` about `axis` (need not be unit length; a zero axis gives no rotation).
Quat angleAxis(float degrees, Vec3 axis);

}  // namespace host
