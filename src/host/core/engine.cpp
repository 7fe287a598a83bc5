// The Host's side of the game-facing engine.
#include "ballgame/engine/scene/engine.hpp"

#include <stdexcept>

#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/script/script_registry.hpp"
#include "host/core/host.hpp"
#include "host/scene/engine_key_maker.hpp"
#include "host/scene/entity_context.hpp"

namespace host {

Engine& EntityScript::host() const {
    return entity().context(EngineKeyMaker::key()).engine;
}

Entity* Host::findActive(EntityMatch match) const {
    return tree_.walkActive(match);
}

Component& Host::addRegistered(Entity& entity, std::type_index type,
                               std::unique_ptr<Component> component) {
    const ClassInfo* info = registry_.infoOf(type);
    if (!info) throw std::logic_error("class is not registered");
    return addByInfo(entity, info, std::move(component));
}

}  // namespace host
