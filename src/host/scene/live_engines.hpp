// The engines alive in this process, by their never-reused ids, with the tree each keeps: what a
// reference or a static resolves its id through. Lives in the scene layer so that references
// resolve without reaching the host.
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

namespace live_engines {
// An engine tells of itself when it starts and before its tree goes.
void add(uint32_t id, Engine& engine, const SceneTree& tree);
void remove(uint32_t id);
}  // namespace live_engines

}  // namespace host
