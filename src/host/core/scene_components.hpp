// What a scene draws and plays: mesh renderers, the light, the camera, sound and particles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/material.hpp"
#include "host/render/draw_kinds.hpp"
#include "host/scene/component.hpp"
#include "host/script/class_builder.hpp"

namespace host {

using render::MeshKind;

template <>
struct EnumCodes<MeshKind> {
    static constexpr std::pair<const char*, MeshKind> values[] = {
        {"sphere", MeshKind::Sphere}, {"box", MeshKind::Box}, {"cylinder", MeshKind::Cylinder},
        {"plane", MeshKind::Plane},   {"gem", MeshKind::Gem}, {"capsule", MeshKind::Capsule}};
};

class MeshRenderer : public Component {
  public:
    static void describe(ClassBuilder<MeshRenderer>& b);
    MeshKind mesh = MeshKind::Box;
    std::vector<std::string> materialNames;
    bool enabled = true;
    bool castShadow = true;

    // The shared materials (process-wide), in order; the first is "the" shared material.
    Material* sharedMaterial() const { return shared_.empty() ? nullptr : shared_.front(); }
    const std::vector<Material*>& sharedMaterials() const { return shared_; }
    // This renderer's own copies, made on first request; from then on it draws with them.
    std::vector<Material>& materials();
    bool usesOwnCopies() const { return !own_.empty(); }
    const Material* drawnMaterial(size_t i) const;

    void onAttach() override;

  private:
    std::vector<Material*> shared_;
    std::vector<Material> own_;
};

class Light : public Component {
  public:
    static void describe(ClassBuilder<Light>& b);
    float intensity = 1;
    Rgba color{1, 0.96f, 0.9f, 1};
};

class Camera : public Component {
  public:
    static void describe(ClassBuilder<Camera>& b);
    float fieldOfView = 60;
    float nearPlane = 0.1f;
    float farPlane = 500;
};

// A sound source: a clip from assets/audio, played on creation or by code.
class AudioChannel : public Component {
  public:
    static void describe(ClassBuilder<AudioChannel>& b);
    std::string clip;
    bool loop = false;
    bool playOnCreate = false;
    float volume = 1;

    void play();
    void stop();
    bool isPlaying() const;
    double position() const;
    void setVolume(float v);
    float currentVolume() const { return volume; }
    int plays() const { return plays_; }

    void onAttach() override;
    void onScriptsCreated() override;
    void onDetach() override;
    void onActiveChanged(bool active) override;

  private:
    int32_t clipId_ = -1;
    bool named_ = false;  // a clip name that was fit to load (loaded or not)
    uint32_t voiceIndex_ = 0, voiceGeneration_ = 0;
    int plays_ = 0;
};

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
    bool emitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    Rgba colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;

    void onAttach() override;
    void onActiveChanged(bool active) override;
    void onHostFrame(float dt) override;

  private:
    std::vector<Particle> particles_;
    bool emitting_ = true;
    float debt_ = 0;
    uint32_t seed_ = 12345;
};

// Stops every emitter on `e` and its active descendants; particles live out their lifetimes.
void stopEmitters(Entity& e);

}  // namespace host
