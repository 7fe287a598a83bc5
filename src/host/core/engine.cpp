// The Host's side of the game-facing engine.
#include "host/core/engine.hpp"

#include <stdexcept>

#include "host/core/host.hpp"
#include "host/script/entity_script.hpp"
#include "host/script/script_registry.hpp"

namespace host {

Engine* Engine::live(uint32_t id) {
    return Host::live(id);
}

Engine& EntityScript::host() const {
    return Component::host();
}

Component* Host::findInScene(ComponentPick pick) const {
    // Depth first through the scene in order, active entities only.
    std::vector<Entity*> stack(roots().rbegin(), roots().rend());
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        if (!e->alive() || !e->activeSelf()) continue;
        if (Component* c = pick(*e)) return c;
        for (auto it = e->children().rbegin(); it != e->children().rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

Component& Host::addRegistered(Entity& entity, std::type_index type,
                               std::unique_ptr<Component> component) {
    const ClassInfo* info = registry_.infoOf(type);
    if (!info) throw std::logic_error("class is not registered");
    return addByInfo(entity, info, std::move(component));
}

}  // namespace host
