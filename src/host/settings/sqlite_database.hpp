#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SETTINGS)
#error "a header of the engine's settings layer: no layer below it may include it"
#endif

#include <sqlite3.h>

#include <string>

namespace host {

// Owns one SQLite connection. Only the settings sources include this header, so game code never
// sees sqlite3.h.
class SqliteDatabase {
  public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Returns an SQLite result code. On failure the connection is kept (if SQLite made one) so
    // failureReason() can still explain what went wrong.
    int open(const std::string& filename, int flags);

    // For fixed SQL text only: it takes no parameters, so no key or value may ever pass through.
    int exec(const char* sql);

    // Words that complete "settings file 'x' ..." for a failed call that returned `code`.
    std::string failureReason(int code) const;
    // SQLite's own words for the last failure on this connection.
    std::string message() const;

    sqlite3* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    void close();

    sqlite3* handle_ = nullptr;
};

}  // namespace host
