// The host's own components, by the names scene files use.
#pragma once

namespace host {
class ScriptRegistry;
void registerHostComponents(ScriptRegistry& registry);
}  // namespace host
