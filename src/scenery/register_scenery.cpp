#include "scenery/register_scenery.hpp"

#include "host/core/script_registry.hpp"

namespace game {

void registerSceneryScripts(host::ScriptRegistry& /*registry*/) {}

}  // namespace game
