// Tiny scenes for the physics tests: a floor whose top is y = 0, balls, boxes, triggers.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "host/physics/physics_world.hpp"

namespace host_physics_test {

using namespace host;
using namespace host::physics;

// Fills in descriptions of a floor, a ball, a box and a trigger, and steps a physics world while
// gathering what it reports. Adding the described objects to a world is left to the caller. The
// run function then advances that world by kDt at a time and copies out each step's reports before
// taking the next.
inline constexpr float kDt = 0.02f;

// The centre is at -0.5 and the half height is 0.5, so the top comes to -0.5 + 0.5 = 0. Changing
// either number alone moves the floor's surface.
inline ObjectDesc floorDesc(uint64_t user = 1) {
    ObjectDesc d;
    d.shape.kind = ShapeKind::Box;
    d.shape.halfExtents = {20.0f, 0.5f, 20.0f};
    d.position = {0.0f, -0.5f, 0.0f};
    d.user = user;
    return d;
}

inline ObjectDesc ballDesc(glm::vec3 position, uint64_t user = 2) {
    ObjectDesc d;
    d.motion = Motion::Dynamic;
    d.shape.kind = ShapeKind::Sphere;
    d.shape.radius = 0.5f;
    d.position = position;
    d.user = user;
    return d;
}

inline ObjectDesc boxDesc(glm::vec3 position, glm::vec3 half, uint64_t user = 3) {
    ObjectDesc d;
    d.motion = Motion::Dynamic;
    d.shape.kind = ShapeKind::Box;
    d.shape.halfExtents = half;
    d.position = position;
    d.user = user;
    return d;
}

inline ObjectDesc triggerDesc(glm::vec3 position, glm::vec3 half, uint64_t user = 4) {
    ObjectDesc d;
    d.shape.kind = ShapeKind::Box;
    d.shape.halfExtents = half;
    d.trigger = true;
    d.position = position;
    d.user = user;
    return d;
}

// Everything a run of steps reported, in order.
struct Recorded {
    std::vector<TriggerEnter> enters;
    std::vector<int> enterSteps;  // index of the step (from 0) that reported each entry
    std::vector<ContactBegin> begins;
};

// Step numbers start again from 0 in each call, also on a world already stepped. With kDt at 0.02,
// 50 steps cover one second; zero steps give an empty record.
inline Recorded run(PhysicsWorld& world, int steps) {
    Recorded r;
    for (int i = 0; i < steps; ++i) {
        world.step(kDt);
        for (const TriggerEnter& e : world.triggerEnters()) {
            r.enters.push_back(e);
            // Pushed together with the entry, so both vectors keep the same length and share an
            // index.
            r.enterSteps.push_back(i);
        }
        for (const ContactBegin& c : world.contactBegins()) r.begins.push_back(c);
    }
    return r;
}

inline glm::quat yaw(float radians) {
    return glm::angleAxis(radians, glm::vec3(0, 1, 0));
}

}  // namespace host_physics_test
