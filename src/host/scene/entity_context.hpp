// What the entities of one engine reach of it, handed to each by the tree that makes it.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SCENE)
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <cstdint>

namespace host {

class Engine;
class SceneTree;
struct ComponentServices;

struct EntityContext {
    SceneTree& tree;
    // What the entity's scripts see.
    Engine& engine;
    // Handed to each component as it joins the entity.
    ComponentServices& components;
    // The engine's weak name, which references keep.
    uint32_t engineId;
};

}  // namespace host
