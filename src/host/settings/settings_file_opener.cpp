#include "host/settings/settings_file_opener.hpp"

#include "host/settings/settings_schema.hpp"
#include "host/settings/sqlite_statement.hpp"

namespace host {
namespace {

// Another process (a second game instance, a backup tool) may hold a lock for a moment.
constexpr int kBusyTimeoutMs = 500;

bool queryText(SqliteDatabase& db, const char* sql, std::string& value, std::string& reason) {
    SqliteStatement statement;
    int rc = statement.prepare(db, sql);
    if (rc == SQLITE_OK) rc = statement.step();
    if (rc != SQLITE_ROW) {
        reason = db.failureReason(rc);
        return false;
    }
    value = statement.columnText(0);
    return true;
}

// Everything before the switch to WAL only reads, so a file refused there is never modified.
bool checkAndConfigure(SqliteDatabase& db, std::string& reason) {
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        reason = "is read-only";
        return false;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    int version = 0;
    if (!SettingsSchema::readVersion(db, version, reason)) return false;
    std::string result;
    if (!queryText(db, "PRAGMA quick_check", result, reason)) return false;
    if (result != "ok") {
        reason = "is damaged (" + result + ")";
        return false;
    }
    if (!queryText(db, "PRAGMA journal_mode = WAL", result, reason)) return false;
    if (result != "wal") {
        reason = "cannot use write-ahead logging here (journal mode stays '" + result + "')";
        return false;
    }
    const int rc = db.exec("PRAGMA synchronous = FULL");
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
