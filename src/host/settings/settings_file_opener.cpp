#include "host/settings/settings_file_opener.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>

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

// Milliseconds since some fixed point, for the open's deadline.
int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool isBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Leaving the rollback journal needs the file to itself. Processes that open a new file at once
// each hold a read lock while asking for it, and SQLite refuses one of them at once rather than
// let them wait on each other: back off and ask again until the deadline.
int switchToWal(SqliteDatabase& db, int64_t deadline, std::string& value, std::string& reason) {
    constexpr int kPauseMs = 5;
    int rc = SQLITE_BUSY;
    for (;;) {
        rc = queryText(db, "PRAGMA journal_mode = WAL", value, reason);
        if (!isBusy(rc) || nowMs() >= deadline) break;
        sqlite3_sleep(kPauseMs);
    }
    return rc;
}

// A file can open and read yet refuse every write (its shared memory cannot be written, so
// SQLite falls back to read-only shared memory): take the write lock once to find out. A lock
// another process holds says nothing of that, and writes wait for it as they always do, so the
// probe does not wait for one.
int probeWrite(SqliteDatabase& db, std::string& reason) {
    sqlite3_busy_timeout(db.get(), 0);
    const int rc = db.exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK || isBusy(rc)) {
        if (sqlite3_get_autocommit(db.get()) == 0) db.exec("ROLLBACK");
        return SQLITE_OK;
    }
    reason = db.failureReason(rc);
    return rc;
}

// Everything before the switch to WAL only reads, so a file refused there is never modified.
// Returns SQLITE_OK, or a failing code with `reason` set: a busy one when another process held a
// lock all the while, which a later attempt may not meet.
int checkAndConfigure(SqliteDatabase& db, int64_t deadline, std::string& reason) {
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        reason = "is read-only";
        return SQLITE_READONLY;
    }
    int version = 0;
    // One read transaction, so that another process making the file meanwhile is seen wholly
    // or not at all.
    int rc = db.exec("BEGIN");
    const bool known = rc == SQLITE_OK && SettingsSchema::readVersion(db, version, reason);
    if (rc != SQLITE_OK) reason = db.failureReason(rc);
    if (!known && rc == SQLITE_OK) rc = sqlite3_extended_errcode(db.get());
    db.exec(known ? "COMMIT" : "ROLLBACK");
    if (!known) return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    std::string result;
    rc = queryText(db, "PRAGMA quick_check", result, reason);
    if (rc != SQLITE_ROW) return rc;
    if (result != "ok") {
        reason = "is damaged (" + result + ")";
        return SQLITE_CORRUPT;
    }
    rc = switchToWal(db, deadline, result, reason);
    if (rc != SQLITE_ROW) return rc;
    if (result != "wal") {
        reason = "cannot use write-ahead logging here (journal mode stays '" + result + "')";
        return SQLITE_ERROR;
    }
    rc = db.exec("PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) {
        reason = db.failureReason(rc);
        return rc;
    }
    if (!SettingsSchema::migrate(db, version, reason)) {
        const int code = sqlite3_extended_errcode(db.get());
        return code == SQLITE_OK ? SQLITE_ERROR : code;
    }
    return probeWrite(db, reason);
}

}  // namespace

SqliteDatabase SettingsFileOpener::open(const std::filesystem::path& file, std::string& error) {
    SqliteDatabase db;
    int rc = db.open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::string reason;
    if (rc != SQLITE_OK) {
        reason = db.failureReason(rc);
    } else {
        const int64_t deadline = nowMs() + kOpenWaitMs;
        // Each step waits for a lock on its own; a step SQLite refuses at once rather than let
        // two processes wait on each other is tried again, from the start, until the deadline.
        for (int pauseMs = 5;; pauseMs = std::min(pauseMs * 2, 100)) {
            sqlite3_busy_timeout(db.get(),
                                 static_cast<int>(std::max<int64_t>(deadline - nowMs(), 1)));
            rc = checkAndConfigure(db, deadline, reason);
            if (!isBusy(rc) || nowMs() >= deadline) break;
            sqlite3_sleep(pauseMs);
        }
        sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
        if (rc == SQLITE_OK) return db;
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
