// The names PlatformEvent gives keys.
#pragma once

#include <SDL.h>

#include <string>

namespace host::platform {

// One word with no '#', so that every name --record writes reads back from an input script.
std::string keyName(SDL_Keycode key);

}  // namespace host::platform
