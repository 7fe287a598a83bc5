/*
 * Switches three effect entities between flight and impact, and pushes the body. onCreate must
 * come first, since onBegin, Push and onHit use the body it looks up.
 */
#include "scenery/fireball.hpp"

#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/components/physics_body.hpp"

namespace game {

void Fireball::onCreate() {
    rgbd = entity().getComponent<host::PhysicsBody>();
}

void Fireball::onEnabled() {
    if (host::Entity* fiery = fieryEffect.get()) fiery->setActive(true);
    if (host::Entity* smoke = smokeEffect.get()) smoke->setActive(true);
    // Needed when the entity is enabled again after a hit, because onHit left the explosion on.
    if (host::Entity* explode = explodeEffect.get()) explode->setActive(false);
}

void Fireball::onBegin() {
    if (pushOnAwake) Push(startDirection, startMagnitude);
}

void Fireball::onHit(const host::Collision&) {
    if (host::PhysicsBody* body = rgbd.get()) body->sleep();
    if (host::Entity* fiery = fieryEffect.get()) StopParticleSystem(*fiery);
    if (host::Entity* smoke = smokeEffect.get()) StopParticleSystem(*smoke);
    if (host::Entity* explode = explodeEffect.get()) explode->setActive(true);
}

void Fireball::Push(host::Vec3 direction, float magnitude) {
    host::PhysicsBody* body = rgbd.get();
    const float length = glm::length(direction);
    // The negated test turns away NaN as well as zero, so the division below sees neither: (0, 0,
    // 5) with magnitude 2 becomes (0, 0, 2).
    if (!body || !(length > 0)) return;
    body->addForce(direction / length * magnitude, forceMode);
}

void Fireball::StopParticleSystem(host::Entity& g) {
    host::stopEmitters(g);
}

}  // namespace game
