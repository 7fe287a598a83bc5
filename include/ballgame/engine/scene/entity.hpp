// An object of a scene: name, tag, active flag, pose, ordered children, components and scripts.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <memory>
#include <string>
#include <vector>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/scene/component.hpp"
#include "ballgame/engine/scene/component_type.hpp"
#include "ballgame/engine/scene/engine_key.hpp"
#include "ballgame/engine/scene/handle.hpp"

namespace host {

class EntityScript;
struct EntityContext;

enum class Space { World, Self };

class Entity {
  public:
    Entity(const EntityContext& context, EntityHandle handle, std::string name);
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity();

    // The engine that made it.
    const EntityContext& context(EngineKey) const { return *context_; }
    EntityHandle handle() const { return handle_; }
    // Still part of the game: false from the moment its destruction is asked for.
    bool alive() const { return alive_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    // Scene-file id, empty for entities made by code.
    const std::string& sceneId() const { return sceneId_; }
    void setSceneId(EngineKey, std::string id) { sceneId_ = std::move(id); }

    // Active flags: own, and in the hierarchy (own and every ancestor).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    bool persistent() const { return persistent_; }
    // Kept by the next scene load (see Host::markPersistent); marked on a root.
    void setPersistent(EngineKey) { persistent_ = true; }

    // The authored state of an entity not yet started (a scene being built, a copy being made):
    // set as given, not normalised, and nothing is told of it.
    void setStartingActive(EngineKey, bool active) { activeSelf_ = active; }
    void setStartingPose(EngineKey, Vec3 position, Quat rotation, Vec3 scale) {
        localPosition_ = position;
        localRotation_ = rotation;
        localScale_ = scale;
    }

    // Hierarchy.
    // nullptr for a root of the scene.
    Entity* parent() const { return parent_ && !parent_->treeNode_ ? parent_ : nullptr; }
    const std::vector<Entity*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Entity* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    Entity& root();
    void setParent(Entity* parent, bool keepWorldPose = true);

    // Pose. Local values are relative to the parent; world values include every ancestor.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalScale(float s) { setLocalScale(Vec3(s)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    glm::mat4 worldMatrix() const;
    // The world matrix from the parent's (nullptr: a root): the one place it is multiplied.
    glm::mat4 worldMatrixUnder(const glm::mat4* parentWorld) const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    // The world pose the physics step gave the entity's body: set as it is, and not reported
    // back as a move by code, which would put the body there again.
    void setSimulatedPose(EngineKey, Vec3 position, Quat rotation);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);

    // Turning: about an axis in world or own space, through the entity's origin; or about a point.
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);

    // Components and scripts, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    // On this entity or, depth first, its active children.
    template <class T>
    T* getComponentInChildren() const;
    template <class T>
    std::vector<T*> getComponents() const;

    // The component joins the entity and is handed its engine's services; nothing is run yet.
    Component& addComponent(EngineKey, std::unique_ptr<Component> component,
                            const ClassInfo* info = nullptr);
    // Components that hear moves (Component::hearsMoves) on this entity and below it.
    uint32_t moveListeners() const { return movesHeard_; }

  private:
    friend class SceneTree;
    void updateHierarchyActive(bool wasActive);
    void notifyMoved();
    // Adds `n` to the listeners counted on this entity and each node above it.
    void addMovesHeard(int64_t n);

    const EntityContext* context_;
    EntityHandle handle_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string sceneId_;
    bool activeSelf_ = true;
    bool alive_ = true;
    bool persistent_ = false;
    bool treeNode_ = false;  // one of the tree's hidden nodes, never part of the scene
    Entity* parent_ = nullptr;
    std::vector<Entity*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    std::vector<std::unique_ptr<Component>> components_;
    // Components that hear moves on this entity and below it: a move of a subtree without any
    // costs nothing.
    uint32_t movesHeard_ = 0;
    uint32_t ownMovesHeard_ = 0;  // those of its own components
};

template <class T>
T* Entity::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Entity::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Entity::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (Entity* c : children_)
        if (c->activeInHierarchy())
            if (auto* t = c->getComponentInChildren<T>()) return t;
    return nullptr;
}

}  // namespace host
