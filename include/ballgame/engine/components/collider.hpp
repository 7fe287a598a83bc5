// The colliders of an entity: a solid or trigger volume, as a sphere, a box or a capsule.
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

class PhysicsBody;
class PhysicsSync;

// Solid or trigger volume; without a PhysicsBody it is moved only by code (kinematic), and
// stands as fixed ground until it first is.
class Collider : public Component {
  public:
    Collider() : Component(Hears::Moves) {}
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
    friend class PhysicsSync;
    [[gnu::noinline]] void rescale(Vec3 scale);
    [[gnu::noinline]] void teleportBody();
    physics::ObjectId object_{};
    PhysicsBody* body_ = nullptr;
    PhysicsSync* sync_ = nullptr;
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

}  // namespace host
