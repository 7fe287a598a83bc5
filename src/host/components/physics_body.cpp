/*
 * Gives scripts control over a simulated object: velocity, forces, drag and sleep all go straight
 * to the physics world through object_. That object has one of two owners. If the entity has a
 * collider, the collider makes it, stores it in object_ and removes it; otherwise this class makes
 * a small sphere and sets ownsObject_. Attach, detach, activation and moves by code depend on that
 * flag, so that a shared object is not handled twice.
 */
#include "ballgame/engine/components/physics_body.hpp"

#include <algorithm>
#include <cmath>

#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "host/components/component_services.hpp"
#include "host/components/physics_guard.hpp"
#include "host/components/physics_sync.hpp"

namespace host {

void PhysicsBody::describe(ClassBuilder<PhysicsBody>& b) {
    b.field("mass", &PhysicsBody::mass)
        .field("drag", &PhysicsBody::linearDrag)
        .field("useGravity", &PhysicsBody::useGravity)
        .field("friction", &PhysicsBody::friction)
        .field("bounciness", &PhysicsBody::bounciness)
        .field("rollingFriction", &PhysicsBody::rollingFriction);
}

physics::PhysicsWorld& PhysicsBody::world() const {
    return services().physics.world;
}

void PhysicsBody::onAttach() {
    if (entity().getComponent<Collider>()) return;  // the collider makes the object
    // A body with no collider still falls and takes forces: a tiny sphere.
    physics::ObjectDesc d;
    d.shape.kind = physics::ShapeKind::Sphere;
    d.shape.radius = 0.05f;
    d.motion = physics::Motion::Dynamic;
    // The same floor as in Collider::onAttach(), so a body weighs the same with or without a
    // collider.
    d.mass = std::max(mass, 1e-4f);
    d.linearDrag = linearDrag;
    d.useGravity = useGravity;
    d.position = entity().position();
    d.rotation = entity().rotation();
    // The id must exist before add(), since the description carries it, and bind() can follow only
    // once the object is known.
    d.user = services().physics.sync.track(*this, true);
    guarded(services().physics.log, entity(), "PhysicsBody", [&] { object_ = world().add(d); });
    services().physics.sync.bind(d.user, object_, d.position, d.rotation);
    ownsObject_ = true;
    userValue_ = d.user;
    // An entity may be attached while inactive, and its object must then stay out of the
    // simulation.
    world().setEnabled(object_, entity().activeInHierarchy());
}

void PhysicsBody::onDetach() {
    // A shared object is untracked and removed by its collider's onDetach().
    if (!ownsObject_) return;
    services().physics.sync.untrack(userValue_);
    world().remove(object_);
    ownsObject_ = false;
}

void PhysicsBody::onActiveChanged(bool active) {
    // With a collider, its own onActiveChanged() switches the shared object.
    if (ownsObject_) world().setEnabled(object_, active);
}

void PhysicsBody::onMovedByCode() {
    // Only the stand-in sphere of a body without a collider is ours to move; otherwise the
    // collider teleports the shared object. Without this the next step put the entity back.
    if (ownsObject_)
        guarded(services().physics.log, entity(), "position",
                [&] { world().teleport(object_, entity().position(), entity().rotation()); });
}

Vec3 PhysicsBody::velocity() const {
    return world().linearVelocity(object_);
}
void PhysicsBody::setVelocity(Vec3 v) {
    world().setLinearVelocity(object_, v);
}
float PhysicsBody::sqrSpeed() const {
    // Skips the square root: velocity (3, 0, 4) gives 25, so compare it with a squared limit.
    const Vec3 v = velocity();
    return glm::dot(v, v);
}
Vec3 PhysicsBody::angularVelocity() const {
    return world().angularVelocity(object_);
}
float PhysicsBody::drag() const {
    return world().linearDrag(object_);
}
void PhysicsBody::setDrag(float d) {
    // Keeps the field equal to the value handed to the world, which is where drag() reads from.
    linearDrag = d;
    world().setLinearDrag(object_, d);
}
void PhysicsBody::addForce(Vec3 force, ForceMode mode) {
    world().addForce(object_, force, mode);
}
void PhysicsBody::sleep() {
    world().sleep(object_);
}
bool PhysicsBody::isSleeping() const {
    return world().sleeping(object_);
}

}  // namespace host
