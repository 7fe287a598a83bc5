/*
 * Three steps feed each other: onBegin fixes the centre, the repeating GetNextPosition places a
 * target around it, and onPhysicsStep pushes towards that target.
 */
#include "scenery/fairy_dust_random_position.hpp"

#include "ballgame/engine/scene/engine.hpp"

namespace game {

void FairyDustRandomPosition::onCreate() {
    rgbd = entity().getComponent<host::PhysicsBody>();
}

void FairyDustRandomPosition::onBegin() {
    if (host::PhysicsBody* body = rgbd.get()) body->setDrag(1);
    initPos = entity().position();
    // The host refuses a too-small interval with its own error line.
    host().invokeRepeating(*this, "GetNextPosition", 0, intervalInSec);
}

void FairyDustRandomPosition::GetNextPosition() {
    host::Random& random = host().random();
    const float x = random.range(minCoord.x, maxCoord.x);
    const float y = random.range(minCoord.y, maxCoord.y);
    const float z = random.range(minCoord.z, maxCoord.z);
    // Offsets start from initPos, not from the current position, so the targets stay in one box
    // however far the body goes.
    nextPos = initPos + host::Vec3(x, y, z);
}

void FairyDustRandomPosition::onPhysicsStep() {
    host::PhysicsBody* body = rgbd.get();
    if (!body) return;
    // Squares are compared, which spares a root: a limit of 3 lets a squared speed of 9 through
    // and stops 10.
    if (body->sqrSpeed() > maxVelocityMagnitude * maxVelocityMagnitude) return;
    const host::Vec3 toTarget = nextPos - entity().position();
    const float length = glm::length(toTarget);
    if (!(length > 0)) return;  // already there: no direction to push in
    body->addForce(toTarget / length * speed, host::ForceMode::Force);
}

}  // namespace game
