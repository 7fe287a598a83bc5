/*
 * Moves non-dynamic bodies between awake and asleep around a step. Other calls leave their wish in
 * two places, the poke flag and the pose held by the target; prepareKinematic reads both before a
 * step, uses up the poke and sets the Bullet state to match. Static objects pass through
 * makeKinematic first, because without a target there is no pose to compare.
 */
#include "host/physics/activation.hpp"

#include <btBulletDynamicsCommon.h>

#include "host/physics/physics_object.hpp"

namespace host::physics {

void settleNew(PhysicsObject& o) {
    // A new trigger may stand around a sleeping body: it looks once.
    if (!o.dynamic() && o.trigger) o.poke = true;
    // A new solid sleeps like static ground (Bullet's choice for mass 0).
}

void settleReentered(PhysicsObject& o) {
    if (o.dynamic()) {
        o.body->activate(true);
        return;
    }
    if (o.isStatic() && !o.trigger) makeKinematic(o);
    o.poke = true;
}

bool prepareKinematic(PhysicsObject& o) {
    btRigidBody& b = *o.body;
    // Bullet copies the target's pose into the body during the step, so a finished move compares
    // equal at the next call and the object falls asleep one step later.
    const bool awake = o.poke || (o.target && !(o.target->pose() == b.getWorldTransform()));
    o.poke = false;
    if (awake) {
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
    } else if (b.getActivationState() != ISLAND_SLEEPING) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.forceActivationState(ISLAND_SLEEPING);
    }
    return awake;
}

void makeKinematic(PhysicsObject& o) {
    if (!o.isStatic()) return;
    o.motion = Motion::Kinematic;
    // setMotionState reads the pose back into the body at once, so the target must start at the
    // body's transform.
    o.target = std::make_unique<KinematicTarget>(o.body->getWorldTransform());
    o.body->setMotionState(o.target.get());
    o.body->setCollisionFlags(o.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
}

void placeKinematic(PhysicsObject& o, const btTransform& pose) {
    const btVector3 zero(0, 0, 0);
    // With target and body equal, prepareKinematic sees no move.
    if (o.target) o.target->set(pose);
    o.body->setWorldTransform(pose);
    o.body->setInterpolationWorldTransform(pose);
    o.body->setLinearVelocity(zero);
    o.body->setAngularVelocity(zero);
    o.body->setInterpolationLinearVelocity(zero);
    o.body->setInterpolationAngularVelocity(zero);
}

void wakeTouching(btDispatcher& dispatcher, const btRigidBody& body) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        if (m->getBody0() == &body) m->getBody1()->activate();
        if (m->getBody1() == &body) m->getBody0()->activate();
    }
}

}  // namespace host::physics
