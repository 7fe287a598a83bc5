/*
 * Keeps one process-wide list that turns an engine's id into the engine or its tree. References
 * hold only an id and a handle, so one that outlives its engine finds no entry here and resolves
 * to null instead of following a dead pointer.
 */
#include "host/scene/live_engines.hpp"

#include <algorithm>
#include <vector>

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "host/scene/engine_key_maker.hpp"
#include "host/scene/entity_context.hpp"
#include "host/scene/scene_tree.hpp"

namespace host {

namespace {
struct Live {
    uint32_t id;
    Engine* engine;
    const SceneTree* tree;
};
// A handful at most (tests run two side by side); ids are never reused, so a stale one finds
// nothing.
std::vector<Live>& live() {
    static std::vector<Live> engines;
    return engines;
}
// The pointer goes into the vector, so it holds only until the next add() or remove().
const Live* find(uint32_t id) {
    for (const Live& l : live())
        if (l.id == id) return &l;
    return nullptr;
}
}  // namespace

void live_engines::add(uint32_t id, Engine& engine, const SceneTree& tree) {
    live().push_back({id, &engine, &tree});
}

// Must come before the tree is destroyed, since resolveEntity() follows the stored pointer. An
// unknown id removes nothing.
void live_engines::remove(uint32_t id) {
    auto& all = live();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Live& l) { return l.id == id; }),
              all.end());
}

Engine* Engine::live(uint32_t id) {
    const Live* l = find(id);
    return l ? l->engine : nullptr;
}

uint32_t hostIdOf(const Entity& entity) {
    return entity.context(EngineKeyMaker::key()).engineId;
}

Entity* resolveEntity(uint32_t hostId, EntityHandle handle) {
    const Live* l = find(hostId);
    return l ? l->tree->resolve(handle) : nullptr;
}

}  // namespace host
