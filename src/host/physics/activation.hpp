// Who is awake and why. Bullet wakes every body touching an awake kinematic object, and
// skips pairs where both sides sleep. So:
// - a kinematic solid is awake only in a step where it moves (or was just placed,
//   re-enabled or rescaled); otherwise it sleeps with zero velocity like static ground,
//   and a body put to sleep on it stays asleep;
// - a kinematic trigger is always awake: it has no contact response, so it wakes nothing,
//   but its pairs with sleeping bodies are still tested and no entry goes unseen;
// - whatever touched a body that leaves or changes shape is woken, or it would hang in
//   mid-air.
#pragma once

class btDispatcher;
class btRigidBody;
class btTransform;

namespace host::physics {

struct PhysicsObject;

// Right after a new object joins the world.
void settleNew(PhysicsObject& object);
// Right after a disabled object joins the world again.
void settleReentered(PhysicsObject& object);
// Before each step, for every enabled kinematic object.
void prepareKinematic(PhysicsObject& object);
// A kinematic pose change that must not read as a move: no velocity, nothing carried.
void placeKinematic(PhysicsObject& object, const btTransform& pose);

void wakeTouching(btDispatcher& dispatcher, const btRigidBody& body);

}  // namespace host::physics
