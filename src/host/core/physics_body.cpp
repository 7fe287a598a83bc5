/*
 * Ties the bodies and colliders of entities to objects in the physics world and carries poses and
 * events between the two. A body and a collider on one entity share a single object: the collider
 * creates it from the body's values and hands the id over, while a body alone makes its own small
 * sphere. Each object carries a user value from track(), by which a reported contact leads back to
 * its component. A step writes the poses of non-dynamic objects in, simulates, reads the dynamic
 * poses back and then calls the script hooks.
 */
#include "host/core/physics_body.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/core/host.hpp"
#include "host/core/physics_sync.hpp"
#include "host/scene/entity.hpp"

namespace host {

namespace {
// The world refuses values that would poison the simulation (NaN, negative drag); a bad value from
// a scene or a script is logged and dropped instead of ending the game.
template <class F>
void guarded(Host& host, const Entity& e, const char* what, F&& f) {
    // Only std::invalid_argument is caught; any other exception still reaches the caller. When f
    // throws, an assignment inside it does not happen, and the caller carries on after guarded().
    try {
        f();
    } catch (const std::invalid_argument& ex) {
        host.log().error(std::string(what) + " on '" + e.name() + "': " + ex.what());
    }
}
}  // namespace

// ---- PhysicsBody --------------------------------------------------------------------------------

void PhysicsBody::describe(ClassBuilder<PhysicsBody>& b) {
    // "drag" is bound to the member linearDrag, because drag() is the method that reads the live
    // value from the world.
    b.field("mass", &PhysicsBody::mass)
        .field("drag", &PhysicsBody::linearDrag)
        .field("useGravity", &PhysicsBody::useGravity)
        .field("friction", &PhysicsBody::friction)
        .field("bounciness", &PhysicsBody::bounciness)
        .field("rollingFriction", &PhysicsBody::rollingFriction);
}

physics::PhysicsWorld& PhysicsBody::world() const {
    return host().physics();
}

void PhysicsBody::onAttach() {
    if (entity().getComponent<Collider>()) return;  // the collider makes the object
    // A body with no collider still falls and takes forces: a tiny sphere.
    physics::ObjectDesc d;
    d.shape.kind = physics::ShapeKind::Sphere;
    d.shape.radius = 0.05f;
    d.motion = physics::Motion::Dynamic;
    // A zero or negative mass is raised to 0.0001, while a mass of 2 stays 2.
    d.mass = std::max(mass, 1e-4f);
    d.linearDrag = linearDrag;
    d.useGravity = useGravity;
    d.position = entity().position();
    d.rotation = entity().rotation();
    // Tracking comes before add() because the user value travels inside the description; the
    // object id is known only afterwards and is filled in below.
    d.user = host().physicsSync().track(*this, true);
    guarded(host(), entity(), "PhysicsBody", [&] { object_ = world().add(d); });
    host().physicsSync().tracked_[d.user].object = object_;
    // From here on the other hooks know that this component, not a collider, must move, switch and
    // remove the object.
    ownsObject_ = true;
    userValue_ = d.user;
    world().setEnabled(object_, entity().activeInHierarchy());
}

void PhysicsBody::onDetach() {
    // An object shared with a collider is removed by the collider, so removing it here as well
    // would do it twice.
    if (!ownsObject_) return;
    host().physicsSync().untrack(userValue_);
    world().remove(object_);
    ownsObject_ = false;
}

void PhysicsBody::onActiveChanged(bool active) {
    if (ownsObject_) world().setEnabled(object_, active);
}

void PhysicsBody::onMovedByCode() {
    // Only the stand-in sphere of a body without a collider is ours to move; otherwise the
    // collider teleports the shared object. Without this the next step put the entity back.
    if (ownsObject_)
        guarded(host(), entity(), "position",
                [&] { world().teleport(object_, entity().position(), entity().rotation()); });
}

Vec3 PhysicsBody::velocity() const {
    return world().linearVelocity(object_);
}
void PhysicsBody::setVelocity(Vec3 v) {
    world().setLinearVelocity(object_, v);
}
// Skips the square root, so compare it with a squared limit: a velocity of (3, 0, 4) gives 25 for
// a speed of 5.
float PhysicsBody::sqrSpeed() const {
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
    // The field is kept equal to the world's value, since a collider that attaches later builds
    // its object from the field.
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

// ---- Colliders ----------------------------------------------------------------------------------

void Collider::onAttach() {
    // Whether a body is found here decides the whole setup: with one the object is dynamic and
    // takes the body's values, without one it is kinematic and follows the entity.
    body_ = entity().getComponent<PhysicsBody>();
    physics::ObjectDesc d;
    d.shape = shape();
    // Remembered so that onMovedByCode() resizes the shape only when the scale has really changed.
    lastScale_ = entity().lossyScale();
    d.scale = lastScale_;
    d.trigger = isTrigger;
    d.friction = friction;
    d.position = entity().position();
    d.rotation = entity().rotation();
    if (body_) {
        d.motion = physics::Motion::Dynamic;
        d.mass = std::max(body_->mass, 1e-4f);
        d.linearDrag = body_->linearDrag;
        d.useGravity = body_->useGravity;
        // The body's friction replaces the collider's own, which was set above and counts only
        // when there is no body.
        d.friction = body_->friction;
        d.restitution = body_->bounciness;
        d.rollingFriction = body_->rollingFriction;
    } else {
        d.motion = physics::Motion::Kinematic;
    }
    PhysicsSync& sync = host().physicsSync();
    d.user = sync.track(*this, body_ != nullptr);
    guarded(host(), entity(), "collider", [&] { object_ = host().physics().add(d); });
    sync.tracked_[d.user].object = object_;
    // Velocity, force, drag and sleep calls on the body all go through this id, so they act on the
    // collider's object.
    if (body_) body_->object_ = object_;
    host().physics().setEnabled(object_, entity().activeInHierarchy());
    userValue_ = d.user;
}

void Collider::onDetach() {
    host().physicsSync().untrack(userValue_);
    host().physics().remove(object_);
}

void Collider::onActiveChanged(bool active) {
    host().physics().setEnabled(object_, active);
}

void Collider::onMovedByCode() {
    const Vec3 s = entity().lossyScale();
    if (s != lastScale_) {
        lastScale_ = s;
        guarded(host(), entity(), "scale", [&] { host().physics().setScale(object_, s); });
    }
    // A body put somewhere by code jumps there and keeps its velocity.
    if (body_)
        guarded(host(), entity(), "position", [&] {
            host().physics().teleport(object_, entity().position(), entity().rotation());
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
    // The shape wants the distance from centre to face, so a size of (2, 1, 4) becomes (1, 0.5,
    // 2).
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

// ---- PhysicsSync --------------------------------------------------------------------------------

void PhysicsSync::setGravity(Vec3 g) {
    host_.physics().setGravity(g);
}

uint64_t PhysicsSync::track(Component& owner, bool dynamic) {
    // Values count up and are not handed out again after untrack(), so an event that still names a
    // removed object finds no entry instead of someone else's.
    const uint64_t user = next_++;
    tracked_[user] = Tracked{&owner, owner.entity().handle(), {}, dynamic};
    return user;
}

void PhysicsSync::untrack(uint64_t user) {
    tracked_.erase(user);
}

Collider* PhysicsSync::colliderOf(uint64_t user) const {
    auto it = tracked_.find(user);
    if (it == tracked_.end() || !host_.resolve(it->second.entity)) return nullptr;
    return dynamic_cast<Collider*>(it->second.owner);
}

void PhysicsSync::step(float dt) {
    physics::PhysicsWorld& world = host_.physics();
    // Non-dynamic objects are placed before the simulation so that it meets them where their
    // entities are now.
    for (auto& [user, t] : tracked_) {
        if (t.dynamic) continue;
        Entity* e = host_.resolve(t.entity);
        if (e && e->activeInHierarchy())
            world.setKinematicPose(t.object, e->position(), e->rotation());
    }
    world.step(dt);
    for (auto& [user, t] : tracked_) {
        if (!t.dynamic) continue;
        // The handle is resolved afresh and inactive entities are passed over, so they keep the
        // pose they had.
        Entity* e = host_.resolve(t.entity);
        if (!e || !e->activeInHierarchy()) continue;
        e->setSimulatedPose(world.position(t.object), world.rotation(t.object));
    }
    // Copies: hooks may add or remove physics objects.
    const auto enters = world.triggerEnters();
    const auto contacts = world.contactBegins();
    for (const auto& ev : enters) {
        Collider* trigger = colliderOf(ev.triggerUser);
        Collider* other = colliderOf(ev.otherUser);
        if (!trigger || !other) continue;
        Entity& te = trigger->entity();
        // Goes by index and asks for the size each round, because a hook may add or remove
        // components, which would invalidate an iterator.
        for (size_t i = 0; i < te.components().size(); ++i) {
            // The hook just called may have destroyed either entity, so both are checked again
            // before the next script hears of the touch.
            if (!te.alive() || !other->entity().alive()) break;
            auto* s = dynamic_cast<EntityScript*>(te.components()[i].get());
            if (s && s->enabled() && te.activeInHierarchy()) s->onTouch(*other);
        }
    }
    for (const auto& ev : contacts) {
        Collider* a = colliderOf(ev.aUser);
        Collider* b = colliderOf(ev.bUser);
        if (!a || !b) continue;
        // Both sides hear of a contact, each with the other as partner and the normal turned
        // round: if a gets (0, 1, 0), b gets (0, -1, 0). Touches above go to the trigger's scripts
        // only.
        for (auto [self, other, normal] :
             {std::tuple{a, b, ev.normal}, std::tuple{b, a, -ev.normal}}) {
            Entity& se = self->entity();
            Collision c{&other->entity(), other, ev.point, normal};
            for (size_t i = 0; i < se.components().size(); ++i) {
                if (!se.alive() || !other->entity().alive()) break;
                auto* s = dynamic_cast<EntityScript*>(se.components()[i].get());
                if (s && s->enabled() && se.activeInHierarchy()) s->onHit(c);
            }
        }
    }
}

}  // namespace host
