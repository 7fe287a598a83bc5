// The Host's side of the game-facing engine.
#include "ballgame/engine/scene/engine.hpp"

#include <stdexcept>

#include "ballgame/engine/script/script_registry.hpp"
#include "host/core/host.hpp"

namespace host {

Entity* Host::findActive(EntityMatch match) const {
    return tree_.walkActive(match);
}

// Finds the class by its C++ type and leaves the attaching and the hooks to addByInfo. An
// unregistered type throws before the entity is touched, and the component is freed with its
// unique_ptr.
Component& Host::addRegistered(Entity& entity, std::type_index type,
                               std::unique_ptr<Component> component) {
    const ClassInfo* info = registry_.infoOf(type);
    if (!info) throw std::logic_error("class is not registered");
    return addByInfo(entity, info, std::move(component));
}

}  // namespace host
