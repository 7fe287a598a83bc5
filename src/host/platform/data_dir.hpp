// Where the game keeps its saved data on this device.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <filesystem>

namespace host::platform {
// The platform's per-user data folder for the game; empty if the platform has none.
std::filesystem::path defaultDataDir();
}  // namespace host::platform
