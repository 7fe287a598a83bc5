// The names PlatformEvent gives keys.
#pragma once

#include <SDL.h>

#include <string>

namespace host::platform {

std::string keyName(SDL_Keycode key);

}  // namespace host::platform
