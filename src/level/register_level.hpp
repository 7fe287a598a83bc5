// The scripts of this folder, by the names scene files use.
#pragma once

namespace host {
class ScriptRegistry;
}

namespace game {
void registerLevelScripts(host::ScriptRegistry& registry);
}  // namespace game
