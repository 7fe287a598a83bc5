// The game's scripts, by the names scene files use; the host adds its own components
// (host::AssembledGame).
#pragma once

namespace host {
class ScriptRegistry;
}

namespace game {
void registerAll(host::ScriptRegistry& registry);
}  // namespace game
