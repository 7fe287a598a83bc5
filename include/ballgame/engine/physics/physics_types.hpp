// Plain values the physics layer takes and gives back; no Bullet types leak out of here.
#pragma once
#ifndef BALLGAME_LAYER_PHYSICS
#error "a header of the engine's physics layer: no layer below it may include it"
#endif

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "ballgame/engine/ids/slot_pool.hpp"

namespace host::physics {

struct PhysicsObject;

// Once an object is removed its id never resolves again, even after the slot is reused. The
// default id is never valid.
using ObjectId = SlotId<PhysicsObject>;

enum class ShapeKind { Sphere, Box, Capsule };

struct Shape {
    ShapeKind kind = ShapeKind::Sphere;
    float radius = 0.5f;          // sphere, capsule
    glm::vec3 halfExtents{0.5f};  // box
    float height = 2.0f;          // capsule: total height along local y, caps included
};

// Kinematic: no mass, moved only by code (setKinematicPose); it carries and pushes dynamic
// bodies. Static: fixed ground until code first moves it (a new pose, a teleport) or, for a
// solid, rescales or enables it again; from then on it is kinematic.
enum class Motion { Dynamic, Kinematic, Static };

enum class ForceMode : int { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

struct ObjectDesc {
    Shape shape;
    // Entity scale: per axis for a box, max |component| for a sphere, max(|x|,|z|) for a
    // capsule's radius and |y| for its height.
    glm::vec3 scale{1.0f};
    Motion motion = Motion::Kinematic;
    float mass = 1.0f;         // dynamic only; must be > 0
    bool trigger = false;      // reports overlaps, never pushes or is pushed
    float friction = 0.6f;     // combined with the other body's by product
    float restitution = 0.0f;  // combined by product
    float rollingFriction = 0.0f;
    float linearDrag = 0.0f;  // each step v *= 1 / (1 + drag * dt)
    bool useGravity = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t user = 0;  // handed back untouched in events
};

struct TriggerEnter {
    ObjectId trigger;
    ObjectId other;
    uint64_t triggerUser = 0;
    uint64_t otherUser = 0;
};

// a < b by id. normal is a unit vector pointing from b towards a (the way a is pushed);
// point lies between the two surfaces at the deepest contact.
struct ContactBegin {
    ObjectId a;
    ObjectId b;
    uint64_t aUser = 0;
    uint64_t bUser = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

}  // namespace host::physics
