// Turns a parsed scene into entities: everything is checked before any script runs, so a bad
// scene is refused whole and the current scene stays.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SCENE)
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <map>
#include <string>
#include <vector>

#include "host/scene/scene_desc.hpp"

namespace host {

class Entity;
namespace physics {
class PhysicsWorld;
}
class SceneTree;
class ScriptRegistry;

class SceneBuilder {
  public:
    // The tree stages the entities, the registry makes their components, and the physics world
    // takes the scene's gravity once it is committed.
    SceneBuilder(SceneTree& tree, const ScriptRegistry& registry, physics::PhysicsWorld& physics,
                 const SceneDesc& desc)
        : tree_(tree), registry_(registry), physics_(physics), desc_(desc) {}
    ~SceneBuilder();
    // Makes the entities and sets every field; on a bad value frees them and says where.
    bool stage(std::string& error);
    // Puts the staged entities into the scene; returns them, in build order, for the host to
    // start.
    std::vector<Entity*> commit();

  private:
    struct Staged {
        const EntityDesc* desc;
        Entity* entity;
    };
    bool makeEntity(const EntityDesc& d, Entity* parent, std::string& error);
    bool setFields(std::string& error);
    void discard();

    SceneTree& tree_;
    const ScriptRegistry& registry_;
    physics::PhysicsWorld& physics_;
    const SceneDesc& desc_;
    std::vector<Staged> staged_;
    std::map<std::string, Entity*> ids_;
    bool committed_ = false;
};

}  // namespace host
