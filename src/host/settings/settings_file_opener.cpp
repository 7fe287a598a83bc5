#include "host/settings/settings_file_opener.hpp"

#include "host/settings/settings_schema.hpp"
#include "host/settings/sqlite_statement.hpp"

namespace host {
namespace {

// SQLITE_ROW with `value` set, or the failing code with `reason` set.
int queryText(SqliteDatabase& db, const char* sql, std::string& value, std::string& reason) {
    SqliteStatement statement;
    const int rc = queryFirstRow(db, sql, statement, reason);
    if (rc == SQLITE_ROW) value = statement.columnText(0);
    return rc;
}

// Leaving the rollback journal needs the file to itself. Processes that open a new file at once
// each hold a read lock while asking for it, and SQLite refuses one of them at once rather than
// let them wait on each other: back off and ask again, for as long as a lock is waited for.
int switchToWal(SqliteDatabase& db, std::string& value, std::string& reason) {
    constexpr int kPauseMs = 5;
    int rc = SQLITE_BUSY;
    for (int waited = 0; waited <= SettingsFileOpener::kBusyTimeoutMs; waited += kPauseMs) {
        rc = queryText(db, "PRAGMA journal_mode = WAL", value, reason);
        if ((rc & 0xff) != SQLITE_BUSY) break;
        sqlite3_sleep(kPauseMs);
    }
    return rc;
}

// Everything before the switch to WAL only reads, so a file refused there is never modified.
bool checkAndConfigure(SqliteDatabase& db, std::string& reason) {
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        reason = "is read-only";
        return false;
    }
    sqlite3_busy_timeout(db.get(), SettingsFileOpener::kBusyTimeoutMs);
    int version = 0;
    // One read transaction, so that another process making the file meanwhile is seen wholly
    // or not at all.
    int rc = db.exec("BEGIN");
    const bool known = rc == SQLITE_OK && SettingsSchema::readVersion(db, version, reason);
    if (rc != SQLITE_OK) reason = db.failureReason(rc);
    db.exec(known ? "COMMIT" : "ROLLBACK");
    if (!known) return false;
    std::string result;
    if (queryText(db, "PRAGMA quick_check", result, reason) != SQLITE_ROW) return false;
    if (result != "ok") {
        reason = "is damaged (" + result + ")";
        return false;
    }
    if (switchToWal(db, result, reason) != SQLITE_ROW) return false;
    if (result != "wal") {
        reason = "cannot use write-ahead logging here (journal mode stays '" + result + "')";
        return false;
    }
    rc = db.exec("PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) {
        reason = db.failureReason(rc);
        return false;
    }
    return SettingsSchema::migrate(db, version, reason);
}

}  // namespace

SqliteDatabase SettingsFileOpener::open(const std::filesystem::path& file, std::string& error) {
    SqliteDatabase db;
    const int rc = db.open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::string reason;
    if (rc != SQLITE_OK) {
        reason = db.failureReason(rc);
    } else if (checkAndConfigure(db, reason)) {
        return db;
    }
    error = "settings file '" + file.string() + "' " + reason + "; the file was left unchanged";
    return {};
}

SqliteDatabase SettingsFileOpener::openInMemory() {
    SqliteDatabase db;
    std::string reason;
    if (db.open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != SQLITE_OK ||
        !SettingsSchema::migrate(db, 0, reason)) {
        return {};
    }
    return db;
}

}  // namespace host
