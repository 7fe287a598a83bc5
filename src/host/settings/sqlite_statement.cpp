/*
 * Wraps one prepared statement through its cycle: prepare, bind, step, read columns, reset, then
 * bind again. Text is borrowed both ways, so a bound argument must live until the reset, and a
 * column's view must be used before the next step or reset. A helper at the end runs a query to
 * its first row and words the failure.
 */
#include "host/settings/sqlite_statement.hpp"

#include <utility>

#include "host/settings/sqlite_database.hpp"

namespace host {

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(handle_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

int SqliteStatement::prepare(SqliteDatabase& db, std::string_view sql) {
    sqlite3_finalize(std::exchange(handle_, nullptr));
    // The length is passed because a string_view need not end in a NUL byte.
    return sqlite3_prepare_v3(db.get(), sql.data(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &handle_, nullptr);
}

// Parameter indexes start at 1, while the columns read below start at 0.
int SqliteStatement::bindText(int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL, not as "".
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(handle_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int SqliteStatement::bindInt64(int index, int64_t value) {
    return sqlite3_bind_int64(handle_, index, value);
}

int SqliteStatement::step() {
    return sqlite3_step(handle_);
}

int SqliteStatement::columnType(int column) const {
    return sqlite3_column_type(handle_, column);
}

int64_t SqliteStatement::columnInt64(int column) const {
    return sqlite3_column_int64(handle_, column);
}

std::string_view SqliteStatement::columnText(int column) const {
    const unsigned char* text = sqlite3_column_text(handle_, column);
    // Length is asked after the text so it counts the bytes of that very conversion.
    const int size = sqlite3_column_bytes(handle_, column);
    // SQL NULL gives an empty view, just as "" does; columnType(), asked before this call, tells
    // them apart.
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(size)};
}

void SqliteStatement::reset() {
    sqlite3_reset(handle_);
    // sqlite3_reset keeps the bindings, so without this the statement would go on pointing at the
    // caller's text.
    sqlite3_clear_bindings(handle_);
}

int queryFirstRow(SqliteDatabase& db, const char* sql, SqliteStatement& statement,
                  std::string& reason) {
    int rc = statement.prepare(db, sql);
    if (rc == SQLITE_OK) rc = statement.step();
    // A query with no rows ends in SQLITE_DONE, which counts as a failure here and sets `reason`
    // too.
    if (rc != SQLITE_ROW) reason = db.failureReason(rc);
    return rc;
}

}  // namespace host
