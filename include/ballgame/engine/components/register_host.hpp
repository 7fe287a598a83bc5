// The host's own components, by the names scene files use.
#pragma once
#ifndef BALLGAME_LAYER_COMPONENTS
#error "a header of the engine's components layer: no layer below it may include it"
#endif

namespace host {
class ScriptRegistry;
void registerHostComponents(ScriptRegistry& registry);
}  // namespace host
