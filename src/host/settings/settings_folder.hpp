#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SETTINGS)
#error "a header of the engine's settings layer: no layer below it may include it"
#endif

#include <filesystem>
#include <string>

namespace host {

// The folder that holds settings.db: made if missing, and checked up front so a bad folder gets
// a message naming it rather than SQLite's "unable to open database file".
class SettingsFolder {
  public:
    static constexpr const char* kFileName = "settings.db";

    // Returns the database path inside `dir`, or an empty path with `error` set.
    static std::filesystem::path prepare(const std::filesystem::path& dir, std::string& error);
};

}  // namespace host
