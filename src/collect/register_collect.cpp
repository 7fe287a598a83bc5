#include "collect/register_collect.hpp"

#include "host/core/script_registry.hpp"

namespace game {

void registerCollectScripts(host::ScriptRegistry& /*registry*/) {}

}  // namespace game
