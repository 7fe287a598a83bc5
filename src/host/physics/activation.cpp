#include "host/physics/activation.hpp"

#include <btBulletDynamicsCommon.h>

#include "host/physics/physics_object.hpp"

namespace host::physics {

void settleNew(PhysicsObject& o) {
    if (o.kinematic() && o.trigger) o.body->forceActivationState(DISABLE_DEACTIVATION);
    // A new kinematic solid sleeps like static ground (Bullet's choice for mass 0).
}

void settleReentered(PhysicsObject& o) {
    if (o.dynamic())
        o.body->activate(true);
    else if (o.trigger)
        o.body->forceActivationState(DISABLE_DEACTIVATION);
    else
        o.poke = true;
}

void prepareKinematic(PhysicsObject& o) {
    if (o.trigger) return;
    btRigidBody& b = *o.body;
    const bool moves = !(o.target->pose() == b.getWorldTransform());
    if (moves || o.poke) {
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
    } else if (b.getActivationState() != ISLAND_SLEEPING) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.forceActivationState(ISLAND_SLEEPING);
    }
    o.poke = false;
}

void placeKinematic(PhysicsObject& o, const btTransform& pose) {
    const btVector3 zero(0, 0, 0);
    o.target->set(pose);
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
