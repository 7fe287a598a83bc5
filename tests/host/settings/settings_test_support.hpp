#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "support/temp_folder.hpp"

struct sqlite3;

namespace host_settings_test {

using namespace host;

using TempFolder = testing_support::TempFolder;

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// Names of the entries of `dir`, sorted.
std::string listFolder(const std::filesystem::path& dir);

// A connection made with SQLite directly, bypassing the store, to set up or inspect a file the
// way another program would.
class RawDatabase {
  public:
    explicit RawDatabase(const std::filesystem::path& file);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Returns the first column of the last row, or "error: ..." when SQLite fails.
    std::string run(const std::string& sql);

  private:
    sqlite3* db_ = nullptr;
};

// One RawDatabase::run on a connection of its own.
std::string rawSql(const std::filesystem::path& file, const std::string& sql);

struct ChildResult {
    bool killed = false;  // ended by SIGKILL rather than exiting
    int exitCode = -1;
    std::string output;  // what the body returned
};

enum class ChildEnd { exit, kill };

// Runs `body` in a forked child and hands back the string it returned. With ChildEnd::kill the
// child then SIGKILLs itself: no destructor, no close, as when the OS kills the game.
ChildResult runInChild(const std::function<std::string()>& body, ChildEnd end);

// In a child only: gives up root so file permissions apply. False if that is not possible.
bool dropRootInChild();

}  // namespace host_settings_test
