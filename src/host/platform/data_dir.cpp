/*
 * Asks SDL for the preference folder and copies the path before freeing SDL's string.
 */
#include "host/platform/data_dir.hpp"

#include <SDL.h>

namespace host::platform {

std::filesystem::path defaultDataDir() {
    char* p = SDL_GetPrefPath("ballgame", "ballgame");
    if (!p) return {};
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}

}  // namespace host::platform
