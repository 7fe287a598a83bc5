#include "host/platform/data_dir.hpp"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "host/platform/browser.hpp"

#if defined(__linux__) && !defined(__ANDROID__)
#include <sys/stat.h>
#endif

namespace host::platform {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// The folder SDL_GetPrefPath gives on a Linux desktop, made the same way (each folder 0700), so
// a headless run does not load SDL to find it: $XDG_DATA_HOME/ballgame/ballgame/, else
// $HOME/.local/share/ballgame/ballgame/.
std::filesystem::path prefPath() {
    std::string out;
    if (const char* data = std::getenv("XDG_DATA_HOME")) {
        out = data;
        if (out.empty() || out.back() != '/') out += '/';
    } else if (const char* home = std::getenv("HOME")) {
        out = home;
        out += out.empty() || out.back() != '/' ? "/.local/share/" : ".local/share/";
    } else {
        return {};
    }
    out += "ballgame/ballgame/";
    for (size_t slash = out.find('/', 1); slash != std::string::npos;
         slash = out.find('/', slash + 1)) {
        const std::string folder = out.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    }
    return out;
}
#else
std::filesystem::path prefPath() {
    char* p = SDL_GetPrefPath("ballgame", "ballgame");
    if (!p) return {};
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}
#endif

}  // namespace

std::filesystem::path defaultDataDir() {
    // The page mounts its lasting storage there, and fills it, before the game starts.
    if (browser::inPage()) return "/data";
    return prefPath();
}

}  // namespace host::platform
