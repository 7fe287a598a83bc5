// Base of everything attached to an entity: built-in components and game scripts.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace host {

class Collider;
class Entity;
struct ClassInfo;
struct ComponentServices;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Entity& entity() const { return *entity_; }
    // The registered class (type name, fields, operations); null for unregistered types.
    const ClassInfo* classInfo() const { return classInfo_; }
    // The number of its class (see componentAs); 0 until it joins an entity.
    uint32_t typeId() const { return typeId_; }
    // Whether onMovedByCode does something: moves are told only to those that do.
    bool hearsMoves() const { return hearsMoves_; }

    // Called once all fields of the entity's components and scripts are set, before any onCreate;
    // takes the entity's current active state as its starting state.
    virtual void onAttach() {}
    // Called after onCreate of every script created with it (its scene, copy or own addition),
    // unless that destroyed the entity: what a component does on creation, such as playing a
    // sound, waits for this so that a script can still cancel it.
    virtual void onScriptsCreated() {}
    // The entity became active or inactive in the hierarchy.
    virtual void onActiveChanged(bool /*active*/) {}
    // The entity moved by code (not by the physics step).
    virtual void onMovedByCode() {}
    // The entity is being destroyed (it is still intact).
    virtual void onDetach() {}
    // Once per frame after the scripts, for components the host updates (Host::addFrameComponent).
    virtual void onHostFrame(float /*dt*/) {}
    // Something entered the entity's trigger, before the entity's scripts hear of it.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    // A pointer or a bound key came down on the entity's UI element.
    virtual void onUiPress() {}

    // Where the trace's snapshot writes the component among its entity's fields; 0 writes
    // nothing. Of the components of one order on an entity only the first writes, and they
    // write by order whatever order they were added in, so a snapshot keeps its shape.
    virtual int traceOrder() const { return 0; }
    // Its fields in the snapshot (see host/scene/trace_fields.hpp).
    virtual void writeTrace(nlohmann::ordered_json& /*entity*/) const {}

  protected:
    // A component that overrides onMovedByCode is made with this.
    enum class Hears { Moves };
    explicit Component(Hears) : hearsMoves_(true) {}
    // What an engine component reaches of the engine (component_services.hpp), handed to it as
    // it joins its entity.
    ComponentServices& services() const { return *services_; }

  private:
    friend class Entity;
    Entity* entity_ = nullptr;
    ComponentServices* services_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    uint32_t typeId_ = 0;
    bool hearsMoves_ = false;
};

}  // namespace host
