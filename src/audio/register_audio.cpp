#include "audio/register_audio.hpp"

#include "host/core/script_registry.hpp"

namespace game {

void registerAudioScripts(host::ScriptRegistry& /*registry*/) {}

}  // namespace game
