/*
 * Gives an entity its object in the physics world and keeps it in step with the entity. On attach
 * the shape, scale and pose go into a description, taken as dynamic when a PhysicsBody sits on the
 * same entity and static otherwise. Later moves by code take one of two paths: a body is
 * teleported at once, while anything else is reported to the sync and pushed at the next step. The
 * subclasses supply just their shape and fields.
 */
#include "ballgame/engine/components/collider.hpp"

#include <algorithm>
#include <cmath>

#include "ballgame/engine/components/physics_body.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "host/components/component_services.hpp"
#include "host/components/physics_guard.hpp"
#include "host/components/physics_sync.hpp"

namespace host {

void Collider::onAttach() {
    body_ = entity().getComponent<PhysicsBody>();
    physics::ObjectDesc d;
    d.shape = shape();
    lastScale_ = entity().lossyScale();
    d.scale = lastScale_;
    d.trigger = isTrigger;
    d.friction = friction;
    d.position = entity().position();
    d.rotation = entity().rotation();
    if (body_) {
        d.motion = physics::Motion::Dynamic;
        // A mass of zero or less becomes 0.0001, so a dynamic object has some mass.
        d.mass = std::max(body_->mass, 1e-4f);
        d.linearDrag = body_->linearDrag;
        d.useGravity = body_->useGravity;
        // With a body present its friction replaces the collider's own, set above.
        d.friction = body_->friction;
        d.restitution = body_->bounciness;
        d.rollingFriction = body_->rollingFriction;
    } else {
        // Ground, hazards, goals: fixed until code first moves them.
        d.motion = physics::Motion::Static;
    }
    sync_ = &services().physics.sync;
    // Turning a sphere trigger changes nothing it can touch, so the sync skips moves that only
    // rotate it.
    const bool round = !body_ && isTrigger && d.shape.kind == physics::ShapeKind::Sphere;
    // Tracking comes before add() because the description carries the id, by which the step's
    // events find this collider again.
    d.user = sync_->track(*this, body_ != nullptr, round);
    guarded(services().physics.log, entity(), "collider",
            [&] { object_ = services().physics.world.add(d); });
    // Records the starting pose, against which the sync later tells whether a move changed
    // anything.
    sync_->bind(d.user, object_, d.position, d.rotation);
    // The body makes no object of its own when a collider exists; its velocity and force calls act
    // on this one.
    if (body_) body_->object_ = object_;
    services().physics.world.setEnabled(object_, entity().activeInHierarchy());
    userValue_ = d.user;
}

void Collider::onDetach() {
    if (sync_) sync_->untrack(userValue_);
    services().physics.world.remove(object_);
}

void Collider::onActiveChanged(bool active) {
    services().physics.world.setEnabled(object_, active);
    // A move made while inactive stays marked but drops off the sync's list, so it has to be
    // listed again here.
    if (active && !body_ && sync_) sync_->reactivated(userValue_);
}

void Collider::onMovedByCode() {
    const Entity& e = entity();
    // A root's scale is its own: only a child's needs the walk up.
    const Vec3 s = e.parent() ? e.lossyScale() : e.localScale();
    if (s != lastScale_) rescale(s);
    // A body put somewhere by code jumps there and keeps its velocity; anything else goes
    // there at the next step.
    if (body_)
        teleportBody();
    else if (sync_)
        sync_->moved(userValue_);
}

// Out of line, so that the move of every turning coin pays for no exception handling.
void Collider::rescale(Vec3 s) {
    lastScale_ = s;
    guarded(services().physics.log, entity(), "scale",
            [&] { services().physics.world.setScale(object_, s); });
}

void Collider::teleportBody() {
    guarded(services().physics.log, entity(), "position", [&] {
        services().physics.world.teleport(object_, entity().position(), entity().rotation());
    });
}

void SphereCollider::describe(ClassBuilder<SphereCollider>& b) {
    b.field("radius", &SphereCollider::radius)
        .field("trigger", &SphereCollider::isTrigger)
        .field("friction", &SphereCollider::friction);
}
physics::Shape SphereCollider::shape() const {
    physics::Shape s;
    s.kind = physics::ShapeKind::Sphere;
    s.radius = radius;
    return s;
}

void BoxCollider::describe(ClassBuilder<BoxCollider>& b) {
    b.field("size", &BoxCollider::size)
        .field("trigger", &BoxCollider::isTrigger)
        .field("friction", &BoxCollider::friction);
}
physics::Shape BoxCollider::shape() const {
    physics::Shape s;
    s.kind = physics::ShapeKind::Box;
    // The world takes half extents: a size of 2 reaches 1 either side of the centre.
    s.halfExtents = size * 0.5f;
    return s;
}

void CapsuleCollider::describe(ClassBuilder<CapsuleCollider>& b) {
    b.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("trigger", &CapsuleCollider::isTrigger)
        .field("friction", &CapsuleCollider::friction);
}
physics::Shape CapsuleCollider::shape() const {
    physics::Shape s;
    s.kind = physics::ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}

}  // namespace host
