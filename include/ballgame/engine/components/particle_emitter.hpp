#pragma once
#ifndef BALLGAME_LAYER_COMPONENTS
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include <algorithm>
#include <vector>

#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/script/class_builder.hpp"

namespace host {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
};

// Billboard particles with a lifetime, a rate, and colour and size over life.
class ParticleEmitter : public Component {
  public:
    static void describe(ClassBuilder<ParticleEmitter>& b);
    int traceOrder() const override { return 40; }
    void writeTrace(nlohmann::ordered_json& entity) const override;
    float rate = 20;  // per second
    float lifetime = 1;
    float speed = 1;
    float spread = 0.5f;  // 0: straight up along the entity's up, 1: any direction
    float startSize = 0.3f, endSize = 0.05f;
    Rgba startColor{1, 0.8f, 0.3f, 1}, endColor{1, 0.2f, 0, 0};
    Vec3 gravity{0};
    int maxParticles = 200;
    bool playing = true;

    // Stops emitting; live particles run out their lifetimes.
    void stop() { emitting_ = false; }
    void play() { emitting_ = true; }
    // Sends `count` particles out at once (as far as maxParticles allows), emitting or not.
    void burst(int count);
    // Room for maxParticles ahead, so that no burst or emission grows the list.
    void reserve() { particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0))); }
    bool emitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    Rgba colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;

    void onAttach() override;
    void onActiveChanged(bool active) override;
    void onHostFrame(float dt) override;

  private:
    float nextRandom();
    void spawn();
    std::vector<Particle> particles_;
    bool emitting_ = true;
    float debt_ = 0;
    uint32_t seed_ = 12345;
};

// Stops every emitter on `e` and its active descendants; particles live out their lifetimes.
void stopEmitters(Entity& e);

}  // namespace host
