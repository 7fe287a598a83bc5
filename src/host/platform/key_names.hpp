// The names PlatformEvent gives keys.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <SDL.h>

#include <string>
#include <string_view>

namespace host::platform {

// One word with no '#', so that every name --record writes reads back from an input script.
std::string keyName(SDL_Keycode key);

// Whether `name` is one keyName gives some key: what an input script may name.
bool isKeyName(std::string_view name);

}  // namespace host::platform
