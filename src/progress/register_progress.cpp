#include "progress/register_progress.hpp"

#include "host/core/script_registry.hpp"

namespace game {

void registerProgressScripts(host::ScriptRegistry& /*registry*/) {}

}  // namespace game
