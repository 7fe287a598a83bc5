#include "host/platform/data_dir.hpp"

#include <SDL.h>

#include "host/platform/browser.hpp"

namespace host::platform {

std::filesystem::path defaultDataDir() {
    // The page mounts its lasting storage there, and fills it, before the game starts.
    if (browser::inPage()) return "/data";
    char* p = SDL_GetPrefPath("ballgame", "ballgame");
    if (!p) return {};
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}

}  // namespace host::platform
