// The dynamic rigid body of an entity, over the host's physics world.
#pragma once
#ifndef BALLGAME_LAYER_COMPONENTS
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include <cstdint>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/physics/physics_types.hpp"
#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/script/class_builder.hpp"

namespace host {

namespace physics {
// Declared only: a reference return type needs no definition here, so this header does not pull in
// the physics world.
class PhysicsWorld;
}

using ForceMode = physics::ForceMode;

// Must be declared before anything uses EnumCodes for this enum, or the program is ill-formed.
template <>
struct EnumCodes<ForceMode> {
    static constexpr std::pair<const char*, ForceMode> values[] = {
        {"Force", ForceMode::Force},
        {"Impulse", ForceMode::Impulse},
        {"VelocityChange", ForceMode::VelocityChange},
        {"Acceleration", ForceMode::Acceleration}};
};

// collider.hpp forward-declares PhysicsBody in turn, so neither header includes the other.
class Collider;

// A dynamic body: moved by the physics step. Its collider is the entity's Collider.
class PhysicsBody : public Component {
  public:
    // Collider passes the same flag; both override onMovedByCode.
    PhysicsBody() : Component(Hears::Moves) {}
    static void describe(ClassBuilder<PhysicsBody>& b);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    float sqrSpeed() const;
    Vec3 angularVelocity() const;
    float drag() const;
    void setDrag(float drag);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void sleep();
    bool isSleeping() const;
    physics::ObjectId object() const { return object_; }

    // Authored.
    float mass = 1;
    float linearDrag = 0;
    bool useGravity = true;
    // Collider has its own friction, also 0.6 by default; changing one default leaves the other.
    float friction = 0.6f;
    float bounciness = 0;
    float rollingFriction = 0.0f;

    void onAttach() override;
    void onDetach() override;
    void onActiveChanged(bool active) override;
    void onMovedByCode() override;

  private:
    // Collider can reach the private id, ownership flag and user value directly, so check its code
    // when changing them.
    friend class Collider;
    physics::PhysicsWorld& world() const;
    // Value-initialised, so object() is well defined even before any physics object exists.
    physics::ObjectId object_{};
    bool ownsObject_ = false;
    uint64_t userValue_ = 0;
};

}  // namespace host
