// Every class that scene files may name: the host's components and the game's scripts.
#pragma once

namespace host {
class ScriptRegistry;
}

namespace game {
void registerAll(host::ScriptRegistry& registry);
}  // namespace game
