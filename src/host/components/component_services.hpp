// What engine components reach of the engine, handed to each as it joins its entity. The host
// provides them and keeps the frame to itself; each component uses only its own part.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_COMPONENTS)
#error "a header of the engine's components layer: no layer below it may include it"
#endif

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace host {

namespace audio {
class AudioDevice;
}
namespace physics {
class PhysicsWorld;
}
namespace platform {
class AssetReader;
}
class Component;
class Engine;
class Entity;
class Log;
class MaterialLibrary;
class PhysicsSync;

// Colliders and bodies: the world their objects live in, the sync that writes the step's poses
// back, and the log that hears of values the world refused.
struct PhysicsServices {
    physics::PhysicsWorld& world;
    PhysicsSync& sync;
    Log& log;
};

// Sound channels: the device, where clips are read from, and who hears every play (the trace).
struct SoundServices {
    audio::AudioDevice& device;
    const platform::AssetReader& assets;
    Log& log;
    uint32_t engineId;  // never reused, so a cache keyed on it cannot outlive its engine
    std::function<void(std::string_view entity, std::string_view clip)> played;
};

// Components the host updates once per frame after the scripts (particles, fades, pulses).
class FrameUpdates {
  public:
    virtual void addFrameComponent(Component& c) = 0;

  protected:
    ~FrameUpdates() = default;
};

// Entities that everything asking by the same key shares (one burst for every coin, which
// outlives each coin); they go with their scene.
class SharedEntities {
  public:
    // Null until one is shared under `key`, and again once it is gone.
    virtual Entity* sharedEntity(const std::string& key) const = 0;
    virtual void shareEntity(const std::string& key, Entity& entity) = 0;

  protected:
    ~SharedEntities() = default;
};

struct ComponentServices {
    PhysicsServices physics;
    SoundServices sound;
    MaterialLibrary& materials;
    Log& log;
    FrameUpdates& frame;
    SharedEntities& shared;
    // Making entities and adding components to them, as a script does.
    Engine& engine;
};

}  // namespace host
