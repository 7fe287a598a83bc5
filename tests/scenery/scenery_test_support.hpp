// Small helpers shared by the scenery tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/components/physics_body.hpp"
#include "support/test_game.hpp"

namespace scenery_test {

// The angle of the turn that takes one orientation to the other, in degrees.
inline float angleBetween(const host::Quat& a, const host::Quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

inline host::PhysicsBody& body(testing_support::TestGame& g, const std::string& id) {
    return *g.entity(id).getComponent<host::PhysicsBody>();
}

}  // namespace scenery_test
