// One game per data folder: a second one started on it would keep stale copies of the record and
// the unlocked level and write them over the first's progress, so it is refused at its start.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <filesystem>
#include <string>

namespace host::platform {

// Holds an advisory lock (flock) on <dir>/game.lock for as long as it lives; the system lets go
// of it when the process ends, however it ends. A platform or file system without file locks
// (the browser's in-memory files, one tab at a time) does without: the game goes on unlocked.
class FolderLock {
  public:
    static constexpr const char* kFileName = "game.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of the existing folder `dir` without waiting. False with `error` set (words
    // that follow the folder's name) when another process holds it or the lock file cannot be
    // made; true, with nothing held, where file locks are not to be had.
    bool acquire(const std::filesystem::path& dir, std::string& error);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace host::platform
