#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SETTINGS)
#error "a header of the engine's settings layer: no layer below it may include it"
#endif

#include <string>

namespace host {

class SqliteDatabase;

// The layout of settings.db, versioned through PRAGMA user_version so a later build can migrate
// files written by an older one.
class SettingsSchema {
  public:
    static constexpr int kCurrentVersion = 1;

    // Reads the stored version without writing anything. Fails, with `reason` completing
    // "settings file 'x' ...", for files this build must not touch: not a database, written by a
    // newer build, or an unrelated database.
    static bool readVersion(SqliteDatabase& db, int& version, std::string& reason);

    // Brings the layout to kCurrentVersion in one write transaction, reading the version again
    // under the lock so that two processes making one file at once both succeed. `fromVersion`
    // is the version read earlier; a failed step leaves the file as it was.
    static bool migrate(SqliteDatabase& db, int fromVersion, std::string& reason);
};

}  // namespace host
