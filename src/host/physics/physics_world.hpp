// The rigid-body world: objects by opaque id, one fixed step at a time, with entry events.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PHYSICS)
#error "a header of the engine's physics layer: no layer below it may include it"
#endif

#include <cstddef>
#include <memory>
#include <vector>

#include "ballgame/engine/physics/physics_types.hpp"

namespace host::physics {

// Calls with a stale or unknown id do nothing (readers return zero / identity / false).
// Bad values (non-finite numbers, sizes <= 0, an unknown force mode) throw
// std::invalid_argument naming the call and the field, and change nothing.
//
// Non-dynamic objects never collide with or sense each other: a trigger senses dynamic
// bodies, and a dynamic trigger also senses kinematic objects.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(glm::vec3 gravity);  // default (0, -9.81, 0); applies to sleeping bodies too
    glm::vec3 gravity() const;

    ObjectId add(const ObjectDesc& desc);
    void remove(ObjectId id);  // wakes whatever rested on it
    bool alive(ObjectId id) const;
    size_t objectCount() const;  // alive objects, enabled or not

    // A disabled object is out of the simulation but keeps its state. Enabling it again
    // forgets its overlap and contact history, so an overlap counts as a new entry.
    void setEnabled(ObjectId id, bool enabled);
    bool enabled(ObjectId id) const;

    // Kinematic: the pose to reach at the next step; the move gives it the velocity that
    // carries what rests on it. A static object given a new pose turns kinematic and moves
    // there likewise. Ignored for dynamic bodies (use teleport).
    void setKinematicPose(ObjectId id, glm::vec3 position, glm::quat rotation);
    // Jump there now. Dynamic bodies keep their velocity and wake; kinematic ones stop.
    void teleport(ObjectId id, glm::vec3 position, glm::quat rotation);
    void setScale(ObjectId id, glm::vec3 scale);

    glm::vec3 position(ObjectId id) const;
    glm::quat rotation(ObjectId id) const;

    // Dynamic only for the writes; a write is what the next read returns, and wakes the
    // body. A kinematic object reads the velocity of its last move.
    glm::vec3 linearVelocity(ObjectId id) const;
    void setLinearVelocity(ObjectId id, glm::vec3 velocity);
    glm::vec3 angularVelocity(ObjectId id) const;
    void setAngularVelocity(ObjectId id, glm::vec3 velocity);

    float linearDrag(ObjectId id) const;
    void setLinearDrag(ObjectId id, float drag);  // >= 0

    // Force and Acceleration act over the next step; Impulse and VelocityChange change the
    // velocity now. Wakes the body. Dynamic, enabled bodies only.
    void addForce(ObjectId id, glm::vec3 force, ForceMode mode);

    // Zeroes the velocities; the body stays put until something moving touches it, or a
    // force, velocity write, teleport or wake() starts it again.
    void sleep(ObjectId id);
    void wake(ObjectId id);
    bool sleeping(ObjectId id) const;  // dynamic bodies only; kinematic ones report false

    float mass(ObjectId id) const;  // 0 for kinematic and static objects

    // Exactly one simulation step of dt seconds (> 0). Clears accumulated forces and
    // replaces the event lists below.
    void step(float dt);

    // Produced by the last step, sorted by (trigger, other) and (a, b).
    const std::vector<TriggerEnter>& triggerEnters() const;
    // Solid pairs (neither a trigger) that began touching in the last step.
    const std::vector<ContactBegin>& contactBegins() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host::physics
