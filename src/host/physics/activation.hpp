// Who is awake and why. Bullet wakes every body touching an awake kinematic solid, and
// skips pairs where both sides sleep. So:
// - a non-dynamic object is awake only in a step where it moves (or was just placed,
//   re-enabled or rescaled, or is a new trigger); otherwise it sleeps with zero velocity like
//   static ground, and a body put to sleep on it stays asleep;
// - a sleeping trigger still senses every awake body, and a sleeping body cannot enter a
//   trigger that stands still: no entry goes unseen;
// - a static solid that must wake what it touches turns kinematic first: Bullet lets only
//   kinematic objects wake their neighbours;
// - whatever touched a body that leaves or changes shape is woken, or it would hang in
//   mid-air.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PHYSICS)
#error "a header of the engine's physics layer: no layer below it may include it"
#endif

class btDispatcher;
class btRigidBody;
class btTransform;

namespace host::physics {

struct PhysicsObject;

// Right after a new object joins the world.
void settleNew(PhysicsObject& object);
// Right after a disabled object joins the world again.
void settleReentered(PhysicsObject& object);
// Before a step, for an enabled non-dynamic object that was queued: wakes it for the step if it
// moves or was poked, else puts it to sleep. Returns whether it is awake, and so must be
// looked at again before the next step.
bool prepareKinematic(PhysicsObject& object);
// A static object becomes kinematic, where it is.
void makeKinematic(PhysicsObject& object);
// A non-dynamic pose change that must not read as a move: no velocity, nothing carried.
void placeKinematic(PhysicsObject& object, const btTransform& pose);

void wakeTouching(btDispatcher& dispatcher, const btRigidBody& body);

}  // namespace host::physics
