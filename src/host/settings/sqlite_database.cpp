/*
 * Holds one SQLite connection handle and turns result codes into phrases for error messages. A
 * null handle stands for no connection, which is why closing, moving and wording errors each test
 * or reset it. Callers open first, then run SQL, and after a failure pass the code back for its
 * wording. That wording adds the connection's latest error text, so ask for it before another call
 * on the connection replaces it.
 */
#include "host/settings/sqlite_database.hpp"

#include <utility>

namespace host {

SqliteDatabase::~SqliteDatabase() {
    close();
}

// The source is left null, so its destructor closes nothing and the connection keeps a single
// owner.
SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

void SqliteDatabase::close() {
    // close_v2 defers the close until any statement still alive is finalized, so a missed
    // finalize cannot leave the file half-closed.
    if (handle_ != nullptr) sqlite3_close_v2(std::exchange(handle_, nullptr));
}

int SqliteDatabase::open(const std::string& filename, int flags) {
    // sqlite3_open_v2 overwrites the handle, so a connection still held here would leak without
    // this.
    close();
    return sqlite3_open_v2(filename.c_str(), &handle_, flags | SQLITE_OPEN_EXRESCODE, nullptr);
}

int SqliteDatabase::exec(const char* sql) {
    return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr);
}

std::string SqliteDatabase::failureReason(int code) const {
    std::string reason;
    // Open asks for extended codes, whose low byte is the primary code: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
            reason = "is not a database";
            break;
        case SQLITE_CORRUPT:
            reason = "is damaged";
            break;
        case SQLITE_READONLY:
            reason = "is read-only";
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            reason = "is locked by another process";
            break;
        case SQLITE_FULL:
            reason = "cannot grow: the disk is full";
            break;
        case SQLITE_CANTOPEN:
            reason = "cannot be opened";
            break;
        case SQLITE_IOERR:
            reason = "could not be read or written";
            break;
        default:
            reason = "failed";
            break;
    }
    // SQLite's words for this one only repeat ours.
    if ((code & 0xff) == SQLITE_NOTADB) return reason;
    // With no connection to ask, only the generic text for the code is left.
    const char* detail = handle_ != nullptr ? sqlite3_errmsg(handle_) : sqlite3_errstr(code);
    return reason + " (" + detail + ")";
}

std::string SqliteDatabase::message() const {
    return handle_ != nullptr ? sqlite3_errmsg(handle_) : "out of memory";
}

}  // namespace host
