/*
 * Simulates particles on the CPU, once per frame while the entity is active. Each frame ages and
 * moves the living ones, drops the expired, then spawns new ones from the time passed. Particles
 * start at the entity's position and do not follow it afterwards. Spawning by rate and by burst()
 * share the maxParticles limit and one random sequence.
 */
#include "ballgame/engine/components/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "ballgame/engine/scene/entity.hpp"
#include "host/components/component_services.hpp"
#include "host/scene/engine_key_maker.hpp"
#include "host/scene/entity_context.hpp"
#include "host/scene/scene_tree.hpp"
#include "host/scene/trace_fields.hpp"

namespace host {

void ParticleEmitter::writeTrace(nlohmann::ordered_json& j) const {
    j["particles"] = particles().size();
}

void ParticleEmitter::describe(ClassBuilder<ParticleEmitter>& b) {
    b.field("rate", &ParticleEmitter::rate)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("spread", &ParticleEmitter::spread)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("gravity", &ParticleEmitter::gravity)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("playing", &ParticleEmitter::playing);
}

void ParticleEmitter::onAttach() {
    emitting_ = playing;
    // Seeded from the entity's index, so emitters differ from each other yet the same index
    // repeats its sequence: index 2 gives 28183.
    seed_ = 12345u + entity().handle().index * 7919u;
    services().frame.addFrameComponent(*this);
}

void ParticleEmitter::onActiveChanged(bool active) {
    // Re-activation restarts the effect.
    if (active) {
        particles_.clear();
        emitting_ = playing;
        debt_ = 0;
    }
}

Rgba ParticleEmitter::colorAt(const Particle& p) const {
    // A lifetime of zero counts as fully aged, which avoids dividing by it.
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return Rgba{startColor.r + (endColor.r - startColor.r) * t,
                startColor.g + (endColor.g - startColor.g) * t,
                startColor.b + (endColor.b - startColor.b) * t,
                startColor.a + (endColor.a - startColor.a) * t};
}

float ParticleEmitter::sizeAt(const Particle& p) const {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return startSize + (endSize - startSize) * t;
}

void ParticleEmitter::onHostFrame(float dt) {
    if (!entity().activeInHierarchy()) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Checked after the update above, so particles already in the air live on once emission stops.
    if (!emitting_) return;
    // Carries fractions between frames: at rate 20 and dt 0.03 the debt is 0.6, then 1.2, which
    // spawns one and leaves 0.2.
    debt_ += rate * dt;
    while (debt_ >= 1 && static_cast<int>(particles_.size()) < maxParticles) {
        debt_ -= 1;
        spawn();
    }
    // Debt piles up while maxParticles blocks spawning; without this cap it would all burst out
    // once room appears.
    if (debt_ > 1) debt_ = 1;
}

float ParticleEmitter::nextRandom() {
    // The 32-bit product wraps by design; the top 24 bits then give a value from 0 up to but not
    // including 1.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ParticleEmitter::spawn() {
    // A smaller spread makes the upward part larger before normalizing, hence a narrower cone; the
    // floor of 0.01 avoids dividing by zero.
    Vec3 dir(nextRandom() * 2 - 1, 1.0f / std::max(spread, 0.01f), nextRandom() * 2 - 1);
    dir = entity().rotation() * glm::normalize(dir);
    particles_.push_back(
        Particle{entity().position(), dir * speed, 0, lifetime * (0.7f + 0.6f * nextRandom())});
}

void ParticleEmitter::burst(int count) {
    // Ignores emitting_ and the debt, so a stopped emitter can still burst.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) spawn();
}

void stopEmitters(Entity& e) {
    const auto stop = [](Entity& x) {
        for (const auto& c : x.components())
            if (auto* p = componentAs<ParticleEmitter>(c.get())) p->stop();
        return false;
    };
    // The entity's own emitters stop even if it is inactive; those below are walked only when it
    // is active.
    stop(e);
    if (e.activeInHierarchy())
        e.context(EngineKeyMaker::key()).tree.walkBelow(e, WalkOf::Active, stop);
}

}  // namespace host
