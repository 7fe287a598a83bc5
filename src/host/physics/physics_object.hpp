// One object of the world: the Bullet body, the shape and motion state it uses, and the
// settings Bullet does not keep for us.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PHYSICS)
#error "a header of the engine's physics layer: no layer below it may include it"
#endif

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "ballgame/engine/physics/physics_types.hpp"
#include "host/physics/kinematic_target.hpp"

namespace host::physics {

struct PhysicsObject {
    // Declared in this order so the body goes first and the shape last.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<KinematicTarget>
        target;  // kinematic only: a static one gets it as it first moves
    std::unique_ptr<btRigidBody> body;

    Shape shapeDesc;
    glm::vec3 scale{1.0f};
    Motion motion = Motion::Kinematic;
    float mass = 0.0f;
    bool trigger = false;
    float linearDrag = 0.0f;
    bool useGravity = true;
    uint64_t user = 0;
    bool enabled = true;
    // Non-dynamic: stay awake for the next step although it did not move, so the bodies it
    // now touches are tested (and, by a solid, woken).
    bool poke = false;
    // In the world's list of non-dynamic objects to look at before the next step.
    bool queued = false;

    bool dynamic() const { return motion == Motion::Dynamic; }
    bool kinematic() const { return motion == Motion::Kinematic; }
    bool isStatic() const { return motion == Motion::Static; }
    int group() const;
    int mask() const;
};

inline int PhysicsObject::group() const {
    return dynamic() ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
}

// Non-dynamic objects never meet each other: level pieces would otherwise pair up forever.
inline int PhysicsObject::mask() const {
    return dynamic() ? btBroadphaseProxy::AllFilter
                     : (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

}  // namespace host::physics
