#include "host/settings/settings_schema.hpp"

#include <iterator>

#include "host/settings/sqlite_database.hpp"
#include "host/settings/sqlite_statement.hpp"

namespace host {
namespace {

// Step i takes the layout from version i to i + 1. Append only: never edit a step once shipped.
// The value column has no declared type so SQLite keeps integers and text apart as stored.
constexpr const char* kMigrations[] = {
    "CREATE TABLE settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID",
};
static_assert(std::size(kMigrations) == SettingsSchema::kCurrentVersion);

// Runs a fixed single-integer query such as a PRAGMA.
bool queryInt(SqliteDatabase& db, const char* sql, int64_t& value, std::string& reason) {
    SqliteStatement statement;
    if (queryFirstRow(db, sql, statement, reason) != SQLITE_ROW) return false;
    value = statement.columnInt64(0);
    return true;
}

}  // namespace

bool SettingsSchema::readVersion(SqliteDatabase& db, int& version, std::string& reason) {
    int64_t stored = 0;
    if (!queryInt(db, "PRAGMA user_version", stored, reason)) return false;
    if (stored > kCurrentVersion) {
        reason = "has layout version " + std::to_string(stored) +
                 ", newer than this build understands (" + std::to_string(kCurrentVersion) +
                 "); update the game";
        return false;
    }
    if (stored < 0) {
        reason = "has an unknown layout version " + std::to_string(stored);
        return false;
    }
    if (stored == 0) {
        // Version 0 is a new, empty file; anything in it belongs to some other program.
        int64_t objects = 0;
        if (!queryInt(db, "SELECT count(*) FROM sqlite_master", objects, reason)) return false;
        if (objects > 0) {
            reason = "is a database of another kind (it has tables but no settings layout)";
            return false;
        }
    }
    if (stored > 0) {
        // Checked before anything writes, so a file with the wrong layout is refused untouched.
        int64_t columns = 0;
        if (!queryInt(db,
                      "SELECT count(*) FROM pragma_table_info('settings')"
                      " WHERE name IN ('key', 'value')",
                      columns, reason)) {
            return false;
        }
        if (columns != 2) {
            reason =
                "claims layout version " + std::to_string(stored) + " but has no settings table";
            return false;
        }
    }
    version = static_cast<int>(stored);
    return true;
}

bool SettingsSchema::migrate(SqliteDatabase& db, int fromVersion, std::string& reason) {
    if (fromVersion == kCurrentVersion) return true;
    int rc = db.exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        reason = db.failureReason(rc);
        return false;
    }
    // Another process may have made or migrated the file since the version was read: only the
    // version seen under the write lock counts.
    int version = fromVersion;
    if (!readVersion(db, version, reason)) {
        db.exec("ROLLBACK");
        return false;
    }
    for (int step = version; rc == SQLITE_OK && step < kCurrentVersion; ++step) {
        rc = db.exec(kMigrations[step]);
    }
    if (rc == SQLITE_OK && version < kCurrentVersion) {
        const std::string setVersion = "PRAGMA user_version = " + std::to_string(kCurrentVersion);
        rc = db.exec(setVersion.c_str());
    }
    if (rc == SQLITE_OK) rc = db.exec("COMMIT");
    if (rc != SQLITE_OK) {
        reason = db.failureReason(rc);
        db.exec("ROLLBACK");
        return false;
    }
    return true;
}

}  // namespace host
