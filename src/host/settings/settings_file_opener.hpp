#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SETTINGS)
#error "a header of the engine's settings layer: no layer below it may include it"
#endif

#include <filesystem>
#include <string>

#include "host/settings/sqlite_database.hpp"

namespace host {

// Opens settings.db for durable writes (WAL + synchronous FULL) at the current layout version.
// A file that cannot be used is refused and left exactly as found: nothing is deleted or
// rewritten to make the open succeed.
class SettingsFileOpener {
  public:
    // Another process (a backup tool, a game starting on the folder) may hold a lock for a
    // moment: a write waits this long before it is kept to try again. A few processes' commits
    // in a row take that long on a loaded or emulated machine.
    static constexpr int kBusyTimeoutMs = 3000;
    // Opening waits longer: processes making one file at once take turns, and on an emulated or
    // loaded machine each turn may take far longer than a write does.
    static constexpr int kOpenWaitMs = 10000;

    // Returns a closed database with `error` set on failure.
    static SqliteDatabase open(const std::filesystem::path& file, std::string& error);

    // A private in-memory database with the current layout; closed if SQLite cannot make one.
    static SqliteDatabase openInMemory();
};

}  // namespace host
