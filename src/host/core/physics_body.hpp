// Rigid body and colliders of an entity, over the host's physics world.
#pragma once

#include <cstdint>

#include "host/core/math.hpp"
#include "host/physics/physics_world.hpp"
#include "host/scene/component.hpp"
#include "host/script/class_builder.hpp"

namespace host {

using ForceMode = physics::ForceMode;

template <>
struct EnumCodes<ForceMode> {
    static constexpr std::pair<const char*, ForceMode> values[] = {
        {"Force", ForceMode::Force},
        {"Impulse", ForceMode::Impulse},
        {"VelocityChange", ForceMode::VelocityChange},
        {"Acceleration", ForceMode::Acceleration}};
};

class Collider;

// A dynamic body: moved by the physics step. Its collider is the entity's Collider.
class PhysicsBody : public Component {
  public:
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
    float friction = 0.6f;
    float bounciness = 0;
    float rollingFriction = 0.0f;

    void onAttach() override;
    void onDetach() override;
    void onActiveChanged(bool active) override;
    void onMovedByCode() override;

  private:
    friend class Collider;
    physics::PhysicsWorld& world() const;
    physics::ObjectId object_{};
    bool ownsObject_ = false;
    uint64_t userValue_ = 0;
};

// Solid or trigger volume; without a PhysicsBody it is moved only by code (kinematic).
class Collider : public Component {
  public:
    bool isTrigger = false;
    float friction = 0.6f;

    bool solidBody() const { return body_ != nullptr; }
    PhysicsBody* attachedBody() const { return body_; }
    physics::ObjectId object() const { return object_; }

    void onAttach() override;
    void onDetach() override;
    void onActiveChanged(bool active) override;
    void onMovedByCode() override;

  protected:
    virtual physics::Shape shape() const = 0;

  private:
    physics::ObjectId object_{};
    PhysicsBody* body_ = nullptr;
    Vec3 lastScale_{1};
    uint64_t userValue_ = 0;
};

class SphereCollider : public Collider {
  public:
    static void describe(ClassBuilder<SphereCollider>& b);
    float radius = 0.5f;

  protected:
    physics::Shape shape() const override;
};

class BoxCollider : public Collider {
  public:
    static void describe(ClassBuilder<BoxCollider>& b);
    Vec3 size{1};

  protected:
    physics::Shape shape() const override;
};

class CapsuleCollider : public Collider {
  public:
    static void describe(ClassBuilder<CapsuleCollider>& b);
    float radius = 0.5f;
    float height = 2;

  protected:
    physics::Shape shape() const override;
};

// Marks an entity whose touch collects coins.
class Collector : public Component {
  public:
    static void describe(ClassBuilder<Collector>&) {}
};

}  // namespace host
