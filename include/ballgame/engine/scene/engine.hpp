// The engine as game code sees it: services, scene loads, pausing, and what a script does to
// entities. The Host implements it; the rest of the Host (the frame, the tree, physics, the UI)
// stays the engine's own.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/base/services.hpp"
#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/scene/device.hpp"
#include "ballgame/engine/scene/entity.hpp"

namespace host {

class EntityScript;
class MaterialLibrary;
class Settings;

class Engine {
  public:
    virtual ~Engine() = default;

    // A weak name for this engine, for what may outlive it (statics): live() finds it while it is.
    virtual uint32_t id() const = 0;
    static Engine* live(uint32_t id);

    // Services.
    virtual const Time& time() const = 0;
    virtual Log& log() = 0;
    virtual Random& random() = 0;
    virtual const Keyboard& keyboard() const = 0;
    virtual Settings& settings() = 0;
    virtual Device& device() = 0;
    virtual MaterialLibrary& materials() = 0;

    // Loads at the end of the frame; several requests give one load (the last).
    virtual void loadScene(const std::string& name) = 0;
    virtual const std::string& sceneName() const = 0;

    // `cause` is traced: "button", "back", ...
    virtual void pause(const std::string& cause) = 0;
    virtual void resume() = 0;
    virtual bool paused() const = 0;

    // Entities.
    virtual Entity& createEntity(const std::string& name, Entity* parent = nullptr) = 0;
    virtual Entity* copyEntity(const Entity& original, Vec3 position, Quat rotation) = 0;
    // Takes effect for references at once; the entity is freed at the end of the frame.
    virtual void destroy(Entity& entity, float delaySeconds = 0) = 0;
    // Kept across scene loads.
    virtual void markPersistent(Entity& entity) = 0;

    // The first active entity, depth first in scene order, that `match` accepts.
    using EntityMatch = bool (*)(const Entity&);
    virtual Entity* findActive(EntityMatch match) const = 0;

    // Adds a registered component or script by code; scripts get onCreate at once. Throws
    // std::logic_error for a type that is not registered.
    template <class T>
    T& add(Entity& entity) {
        return static_cast<T&>(addRegistered(entity, typeid(T), std::make_unique<T>()));
    }

    // The scene's first active instance of a component or script type, in scene order.
    template <class T>
    T* findObjectOfType() const {
        Entity* e = findActive([](const Entity& e) { return e.getComponent<T>() != nullptr; });
        return e ? e->getComponent<T>() : nullptr;
    }

    // Repeating call of a script operation by name: first after `delay`, then every `interval`
    // (0: a single call). False, with an error logged, for an operation the script lacks (or one
    // that takes an argument) or an interval too short to run.
    virtual bool invokeRepeating(EntityScript& script, const std::string& op, float delay,
                                 float interval) = 0;

  protected:
    Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    virtual Component& addRegistered(Entity& entity, std::type_index type,
                                     std::unique_ptr<Component> component) = 0;
};

}  // namespace host
