#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SETTINGS)
#error "a header of the engine's settings layer: no layer below it may include it"
#endif

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class SqliteDatabase;

// Owns one prepared statement, meant to be prepared once and reused for the life of the
// connection. Values only ever enter through the bind calls.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Returns an SQLite result code.
    int prepare(SqliteDatabase& db, std::string_view sql);

    // The text is not copied: it must outlive the step, which ResetOnExit guarantees for
    // arguments of the calling function.
    int bindText(int index, std::string_view text);
    int bindInt64(int index, int64_t value);
    int step();

    int columnType(int column) const;
    int64_t columnInt64(int column) const;
    std::string_view columnText(int column) const;

    // Back to the unbound, not-yet-run state for the next use.
    void reset();

  private:
    sqlite3_stmt* handle_ = nullptr;
};

// Runs a fixed query (a PRAGMA, a count) to its first row: SQLITE_ROW with `statement` on it, or
// the failing code with `reason` set.
int queryFirstRow(SqliteDatabase& db, const char* sql, SqliteStatement& statement,
                  std::string& reason);

// Resets a cached statement when the scope that uses it ends, on every path, so no read lock or
// dangling binding outlives the call.
class ResetOnExit {
  public:
    explicit ResetOnExit(SqliteStatement& statement) : statement_(statement) {}
    ~ResetOnExit() { statement_.reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    SqliteStatement& statement_;
};

}  // namespace host
