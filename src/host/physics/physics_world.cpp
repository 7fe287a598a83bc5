#include "host/physics/physics_world.hpp"

#include <algorithm>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "host/physics/activation.hpp"
#include "host/physics/bulk_broadphase.hpp"
#include "host/physics/bullet_convert.hpp"
#include "host/physics/contact_tracker.hpp"
#include "host/physics/input_checks.hpp"
#include "host/physics/physics_object.hpp"
#include "host/physics/shape_factory.hpp"

namespace host::physics {
namespace {

// Bullet's defaults (0.8 m/s, 1 rad/s) would freeze a slowly rolling ball after two seconds.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.1f;

// Runs before add builds anything, so a throw leaves the world as it was. Mass is checked for
// dynamic objects alone, since add stores 0 for the others.
void validateDesc(const ObjectDesc& d) {
    constexpr const char* where = "add";
    validateShape(d.shape, d.scale, where);
    if (d.motion != Motion::Dynamic && d.motion != Motion::Kinematic && d.motion != Motion::Static)
        reject(where, "motion", "is not a known kind");
    if (d.motion == Motion::Dynamic) requirePositive(d.mass, where, "mass");
    requireNonNegative(d.friction, where, "friction");
    requireNonNegative(d.restitution, where, "restitution");
    requireNonNegative(d.rollingFriction, where, "rollingFriction");
    requireNonNegative(d.linearDrag, where, "linearDrag");
    requireFinite(d.position, where, "position");
    requireRotation(d.rotation, where, "rotation");
}

// An enum made from a plain integer can hold a value with no enumerator, such as 3, which falls
// past the switch and gives false.
bool isKnownMode(ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
        case ForceMode::Acceleration:
            return true;
    }
    return false;
}

// Bullet visits every object on every step to re-bound it and, if it is an awake kinematic
// one, to take its new pose. A sleeping non-dynamic object moves only through calls that
// re-bound it at once (teleport, setScale, joining the world) or while it is awake, so the
// step visits only the bodies and the awake ones, named before each step.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    std::vector<btCollisionObject*> bounded;  // in the world's order, as Bullet would visit them
    std::vector<btRigidBody*> kinematics;

    void updateAabbs() override {
        for (btCollisionObject* o : bounded) updateSingleAabb(o);
    }
    void saveKinematicState(btScalar dt) override {
        for (btRigidBody* b : kinematics) b->saveKinematicState(dt);
    }
    // Named for one step only: an object may leave the world before the next.
    void visited() {
        bounded.clear();
        kinematics.clear();
    }
};

// Bullet's solver grows its pools to the most contacts it has solved at once, so a ball that
// lands on a new edge late in a level would take them from the heap mid-run. Room for far more
// than a level ever solves in one step is cheap.
class PresizedSolver : public btSequentialImpulseConstraintSolver {
  public:
    static constexpr int kContacts = 256;
    static constexpr int kBodies = 64;

    PresizedSolver() {
        m_tmpSolverBodyPool.reserve(kBodies);
        for (btConstraintArray* pool :
             {&m_tmpSolverContactConstraintPool, &m_tmpSolverNonContactConstraintPool,
              &m_tmpSolverContactFrictionConstraintPool,
              &m_tmpSolverContactRollingFrictionConstraintPool})
            pool->reserve(kContacts);
        // Friction may take two rows a contact point.
        m_tmpSolverContactFrictionConstraintPool.reserve(2 * kContacts);
        for (btAlignedObjectArray<int>* order :
             {&m_orderTmpConstraintPool, &m_orderNonContactConstraintPool,
              &m_orderFrictionConstraintPool})
            order->reserve(2 * kContacts);
        m_tmpConstraintSizesPool.reserve(kContacts);
    }
};

// Bullet's pools hold 4096 contact manifolds and 4096 pair algorithms, and its constructor writes
// into every one of them: megabytes touched before the first frame. A level has far fewer pairs
// at once; past the pool Bullet takes from the heap, with the same results.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{smallPools()};
    btCollisionDispatcher dispatcher{&config};
    BulkBroadphase broadphase;
    PresizedSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // After the Bullet objects: bodies must leave the world before it goes (see ~Impl).
    SlotPool<PhysicsObject> objects;
    ContactTracker tracker;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<TriggerEnter> triggerEnters;
    std::vector<ContactBegin> contactBegins;
    // Non-dynamic objects that may be awake in the next step: posed, poked, or awake in the
    // last one (to be put to sleep). The others sleep and cost a step nothing.
    std::vector<ObjectId> queued;
    std::vector<ObjectId> dynamics;

    Impl() {
        world.setGravity(toBt(gravity));
        // As the tracker's lists: a step's events never outgrow them in a level.
        triggerEnters.reserve(ContactTracker::kRoom);
        contactBegins.reserve(ContactTracker::kRoom);
    }

    ~Impl() {
        // Disabled objects are already out of the world. The others must leave while their bodies
        // still exist, because the world's destructor walks whatever it still holds.
        objects.forEach([this](ObjectId, PhysicsObject& o) {
            if (o.enabled) world.removeRigidBody(o.body.get());
        });
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void applyBodyGravity(PhysicsObject& o) {
        if (!o.dynamic()) return;
        // Bullet stores this as a force scaled by the body's mass, and add sets a flag that keeps
        // the world from overwriting it.
        o.body->setGravity(o.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
    }

    // Joining comes first, then settling, which may turn a static solid kinematic. That is fine
    // after the join, because static and kinematic objects share the same group and mask.
    void reenter(PhysicsObject& o) {
        world.addRigidBody(o.body.get(), o.group(), o.mask());
        applyBodyGravity(o);
        settleReentered(o);
        queue(o);
    }

    void queue(PhysicsObject& o) {
        // The flag keeps one entry per object however many poses it gets between two steps. The id
        // comes from the body's tag, so the body must be tagged before this is called.
        if (o.dynamic() || o.queued) return;
        o.queued = true;
        queued.push_back(idOf(*o.body));
    }

    // Wakes the non-dynamic objects that move in the next step and puts the others to sleep,
    // then names what the step visits.
    void prepareKinematics() {
        // Compacts the queue in place: with A, B and C queued and B at rest, A stays at 0, C moves
        // to 1 and the size becomes 2. An awake object keeps its place so that the next step can
        // put it to sleep.
        size_t kept = 0;
        for (const ObjectId id : queued) {
            PhysicsObject* o = objects.find(id);
            // The object was removed while queued; its flag went with it, so dropping the id is
            // enough.
            if (!o) continue;
            // Testing enabled first leaves the poke of a disabled object unused. It drops out of
            // the queue here, and reenter queues it again.
            if (o->enabled && prepareKinematic(*o)) {
                queued[kept++] = id;
                world.bounded.push_back(o->body.get());
                if (o->kinematic()) world.kinematics.push_back(o->body.get());
            } else {
                o->queued = false;
            }
        }
        queued.resize(kept);
        for (const ObjectId id : dynamics) {
            PhysicsObject& o = *objects.find(id);
            if (o.enabled) world.bounded.push_back(o.body.get());
        }
        // Awake objects and dynamic bodies were appended as two runs, for example indices 7, 2 and
        // then 0, 5; sorting gives 0, 2, 5, 7. Ids would not do as a key, because Bullet fills the
        // gap of a removed object with the last one.
        std::sort(world.bounded.begin(), world.bounded.end(),
                  [](const btCollisionObject* l, const btCollisionObject* r) {
                      return l->getWorldArrayIndex() < r->getWorldArrayIndex();
                  });
    }

    void applyDrag(float dt) {
        for (const ObjectId id : dynamics) {
            PhysicsObject& o = *objects.find(id);
            if (!o.enabled || o.linearDrag <= 0.0f || !o.body->isActive()) continue;
            // Dividing slows the body without ever reversing it: with drag 2 and dt 0.02 a speed
            // of 10 becomes 10 / 1.04, about 9.62, and with drag 100 it becomes 10 / 3.
            o.body->setLinearVelocity(o.body->getLinearVelocity() / (1.0f + o.linearDrag * dt));
        }
    }

    uint64_t userOf(ObjectId id) const {
        const PhysicsObject* o = objects.find(id);
        return o ? o->user : 0;
    }

    void collectEvents() {
        triggerEnters.clear();
        contactBegins.clear();
        for (const ContactTracker::Began& b : tracker.update(dispatcher)) {
            // A pair of two triggers gives two entries, one seen from either side. A contact is
            // reported only when both sides are solid.
            if (b.aTrigger) triggerEnters.push_back({b.a, b.b, userOf(b.a), userOf(b.b)});
            if (b.bTrigger) triggerEnters.push_back({b.b, b.a, userOf(b.b), userOf(b.a)});
            if (!b.aTrigger && !b.bTrigger)
                contactBegins.push_back({b.a, b.b, userOf(b.a), userOf(b.b), b.point, b.normal});
        }
        // The tracker sorts by the lower id, but a trigger may be the higher one: pairs (1,5) and
        // (2,3) with triggers 5 and 2 arrive as 5, 2 and must become 2, 5. Contacts keep the
        // tracker's order.
        std::sort(triggerEnters.begin(), triggerEnters.end(),
                  [](const TriggerEnter& l, const TriggerEnter& r) {
                      if (l.trigger != r.trigger) return l.trigger < r.trigger;
                      return l.other < r.other;
                  });
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    requireFinite(gravity, "setGravity", "gravity");
    impl_->gravity = gravity;
    // Bodies take their gravity from applyBodyGravity below, which reaches disabled objects too.
    // Sleeping bodies are not woken by the change.
    impl_->world.setGravity(toBt(gravity));
    // Bullet only updates awake bodies; a sleeping one would wake up under the old gravity.
    impl_->objects.forEach([this](ObjectId, PhysicsObject& o) { impl_->applyBodyGravity(o); });
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

ObjectId PhysicsWorld::add(const ObjectDesc& d) {
    validateDesc(d);
    PhysicsObject o;
    o.shape = makeShape(d.shape, d.scale);
    o.shapeDesc = d.shape;
    o.scale = d.scale;
    o.motion = d.motion;
    o.mass = o.dynamic() ? d.mass : 0.0f;
    o.trigger = d.trigger;
    o.linearDrag = d.linearDrag;
    o.useGravity = d.useGravity;
    o.user = d.user;

    const btTransform pose = toBt(d.position, requireRotation(d.rotation, "add", "rotation"));
    btVector3 inertia(0, 0, 0);
    if (o.dynamic()) o.shape->calculateLocalInertia(o.mass, inertia);
    if (o.kinematic()) o.target = std::make_unique<KinematicTarget>(pose);

    btRigidBody::btRigidBodyConstructionInfo info(o.mass, o.target.get(), o.shape.get(), inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = d.friction;
    info.m_restitution = d.restitution;
    info.m_rollingFriction = d.rollingFriction;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    o.body = std::make_unique<btRigidBody>(info);

    int flags = o.body->getCollisionFlags();
    if (o.kinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (o.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.body->setCollisionFlags(flags);
    // Gravity is set per body (see setGravity), never copied from the world.
    if (o.dynamic()) o.body->setFlags(o.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);

    const ObjectId id = impl_->objects.insert(std::move(o));
    PhysicsObject& ref = *impl_->objects.find(id);
    tagObject(*ref.body, id);
    impl_->world.addRigidBody(ref.body.get(), ref.group(), ref.mask());
    impl_->applyBodyGravity(ref);
    settleNew(ref);
    if (ref.poke) impl_->queue(ref);
    if (ref.dynamic()) impl_->dynamics.push_back(id);
    return id;
}

void PhysicsWorld::remove(ObjectId id) {
    PhysicsObject* o = impl_->objects.find(id);
    if (!o) return;
    impl_->broadphase.flush();
    if (o->enabled) {
        wakeTouching(impl_->dispatcher, *o->body);
        impl_->world.removeRigidBody(o->body.get());
    }
    impl_->tracker.forget(id);
    if (o->dynamic()) std::erase(impl_->dynamics, id);
    impl_->objects.erase(id);
}

bool PhysicsWorld::alive(ObjectId id) const {
    return impl_->objects.find(id) != nullptr;
}

size_t PhysicsWorld::objectCount() const {
    return impl_->objects.size();
}

void PhysicsWorld::setEnabled(ObjectId id, bool enabled) {
    PhysicsObject* o = impl_->objects.find(id);
    if (!o || o->enabled == enabled) return;
    impl_->broadphase.flush();
    impl_->tracker.forget(id);
    o->enabled = enabled;
    if (enabled) {
        impl_->reenter(*o);
        return;
    }
    wakeTouching(impl_->dispatcher, *o->body);
    impl_->world.removeRigidBody(o->body.get());
    // A pose requested but not yet stepped to is where it stays while out.
    if (o->kinematic()) placeKinematic(*o, o->target->pose());
}

bool PhysicsWorld::enabled(ObjectId id) const {
    const PhysicsObject* o = impl_->objects.find(id);
    return o && o->enabled;
}

// Arguments are checked before the lookup, so a bad pose throws even for an unknown id. Dynamic
// objects are left alone.
void PhysicsWorld::setKinematicPose(ObjectId id, glm::vec3 position, glm::quat rotation) {
    requireFinite(position, "setKinematicPose", "position");
    rotation = requireRotation(rotation, "setKinematicPose", "rotation");
    PhysicsObject* o = impl_->objects.find(id);
    if (!o || o->dynamic()) return;
    const btTransform pose = toBt(position, rotation);
    if (o->isStatic()) {
        // Posing a static object exactly where it stands keeps it static and costs the next step
        // nothing.
        if (pose == o->body->getWorldTransform()) return;
        makeKinematic(*o);
    }
    if (o->enabled) {
        // The body itself stays put until the step, so position() gives the old place until then.
        // Of several poses set between two steps, the last one counts.
        o->target->set(pose);
        impl_->queue(*o);
    } else {
        // Outside the world there is no step to make the move, so the body is placed now.
        placeKinematic(*o, pose);
    }
}

void PhysicsWorld::teleport(ObjectId id, glm::vec3 position, glm::quat rotation) {
    requireFinite(position, "teleport", "position");
    rotation = requireRotation(rotation, "teleport", "rotation");
    PhysicsObject* o = impl_->objects.find(id);
    if (!o) return;
    impl_->broadphase.flush();
    const btTransform pose = toBt(position, rotation);
    if (o->dynamic()) {
        // Keeps both velocities, unlike a fresh body.
        o->body->setCenterOfMassTransform(pose);
        o->body->activate(true);
    } else {
        // What rested on it at the old place would hang in mid-air.
        if (o->enabled) wakeTouching(impl_->dispatcher, *o->body);
        makeKinematic(*o);
        placeKinematic(*o, pose);
        o->poke = true;
        impl_->queue(*o);
    }
    if (o->enabled) impl_->world.updateSingleAabb(o->body.get());
}

void PhysicsWorld::setScale(ObjectId id, glm::vec3 scale) {
    impl_->broadphase.flush();
    PhysicsObject* o = impl_->objects.find(id);
    if (!o) {
        requireFinite(scale, "setScale", "scale");
        return;
    }
    validateShape(o->shapeDesc, scale, "setScale");
    std::unique_ptr<btCollisionShape> shape = makeShape(o->shapeDesc, scale);
    btRigidBody& b = *o->body;
    if (o->enabled) wakeTouching(impl_->dispatcher, b);
    b.setCollisionShape(shape.get());
    if (o->dynamic()) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(o->mass, inertia);
        b.setMassProps(o->mass, inertia);
        b.updateInertiaTensor();
        b.activate(true);
    } else {
        if (!o->trigger) makeKinematic(*o);
        o->poke = true;
        impl_->queue(*o);
    }
    if (o->enabled) {
        // The pair algorithms were built for the old shape; drop them before it goes.
        impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.getBroadphaseHandle(),
                                                                         &impl_->dispatcher);
        impl_->world.updateSingleAabb(&b);
    }
    o->shape = std::move(shape);
    o->scale = scale;
}

glm::vec3 PhysicsWorld::position(ObjectId id) const {
    const PhysicsObject* o = impl_->objects.find(id);
    // An unknown id reads like an object at the origin; alive() tells them apart.
    return o ? toGlm(o->body->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::rotation(ObjectId id) const {
    const PhysicsObject* o = impl_->objects.find(id);
    return o ? toGlm(o->body->getWorldTransform().getRotation()) : glm::quat(1, 0, 0, 0);
}

glm::vec3 PhysicsWorld::linearVelocity(ObjectId id) const {
    const PhysicsObject* o = impl_->objects.find(id);
    // For a kinematic object this is the velocity Bullet derived from its last move, and zero once
    // it has been put to sleep.
    return o ? toGlm(o->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setLinearVelocity(ObjectId id, glm::vec3 velocity) {
    requireFinite(velocity, "setLinearVelocity", "velocity");
    PhysicsObject* o = impl_->objects.find(id);
    if (!o || !o->dynamic()) return;
    // Bullet does not move a sleeping body, so a velocity set without waking it would have no
    // effect.
    o->body->activate(true);
    o->body->setLinearVelocity(toBt(velocity));
}

glm::vec3 PhysicsWorld::angularVelocity(ObjectId id) const {
    const PhysicsObject* o = impl_->objects.find(id);
    return o ? toGlm(o->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setAngularVelocity(ObjectId id, glm::vec3 velocity) {
    requireFinite(velocity, "setAngularVelocity", "velocity");
    PhysicsObject* o = impl_->objects.find(id);
    if (!o || !o->dynamic()) return;
    o->body->activate(true);
    o->body->setAngularVelocity(toBt(velocity));
}

float PhysicsWorld::linearDrag(ObjectId id) const {
    const PhysicsObject* o = impl_->objects.find(id);
    return o ? o->linearDrag : 0.0f;
}

void PhysicsWorld::setLinearDrag(ObjectId id, float drag) {
    requireNonNegative(drag, "setLinearDrag", "drag");
    // Does not wake the body. The new value counts from the next step in which the body is active.
    if (PhysicsObject* o = impl_->objects.find(id)) o->linearDrag = drag;
}

void PhysicsWorld::addForce(ObjectId id, glm::vec3 force, ForceMode mode) {
    requireFinite(force, "addForce", "force");
    if (!isKnownMode(mode))
        reject("addForce", "mode",
               std::to_string(static_cast<int>(mode)) +
                   " is not one of 0 (force), 1 (impulse), 2 (velocity change), 5 (acceleration)");
    PhysicsObject* o = impl_->objects.find(id);
    if (!o || !o->dynamic() || !o->enabled) return;
    btRigidBody& b = *o->body;
    b.activate(true);
    // With mass 2, dt 0.02 and a vector of length 10, a body at rest gains 0.1 by Force, 0.2 by
    // Acceleration, 5 by Impulse and 10 by VelocityChange. The first two build up until the next
    // step and act over its length; the others change the velocity at once.
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again, so the result does not depend on it.
            b.applyCentralForce(toBt(force * o->mass));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            b.setLinearVelocity(b.getLinearVelocity() + toBt(force));
            break;
    }
}

void PhysicsWorld::sleep(ObjectId id) {
    PhysicsObject* o = impl_->objects.find(id);
    if (!o || !o->dynamic()) return;
    btRigidBody& b = *o->body;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    // Drops forces added since the last step, so a wake before the next one starts from rest.
    b.clearForces();
    b.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::wake(ObjectId id) {
    PhysicsObject* o = impl_->objects.find(id);
    if (o && o->dynamic()) o->body->activate(true);
}

bool PhysicsWorld::sleeping(ObjectId id) const {
    const PhysicsObject* o = impl_->objects.find(id);
    // Non-dynamic objects sleep in Bullet too, but the answer for them is false.
    return o && o->dynamic() && o->body->getActivationState() == ISLAND_SLEEPING;
}

float PhysicsWorld::mass(ObjectId id) const {
    const PhysicsObject* o = impl_->objects.find(id);
    return o ? o->mass : 0.0f;
}

void PhysicsWorld::step(float dt) {
    requirePositive(dt, "step", "dt");
    impl_->broadphase.flush();
    impl_->prepareKinematics();
    // No sub-stepping: the host owns the fixed step.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->world.visited();
    impl_->applyDrag(dt);
    impl_->collectEvents();
}

const std::vector<TriggerEnter>& PhysicsWorld::triggerEnters() const {
    // The list is refilled by the next step, so a caller that needs it longer must copy it.
    return impl_->triggerEnters;
}

const std::vector<ContactBegin>& PhysicsWorld::contactBegins() const {
    return impl_->contactBegins;
}

}  // namespace host::physics
