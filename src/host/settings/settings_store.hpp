#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct SettingsEntry {
    std::string key;
    bool isInt = false;
    int64_t intValue = 0;
    std::string stringValue;

    bool operator==(const SettingsEntry&) const = default;
};

// Per-device settings kept in <dir>/settings.db. Each key holds either an int or a string.
// Every write is on disk when it returns, so a crash or a kill right after loses nothing.
// Not thread-safe: use one store from one thread.
class SettingsStore {
  public:
    // Opens (creating if needed) <dir>/settings.db, creating dir if missing. On failure returns
    // nullptr and sets `error` to a message naming the folder or file and the reason. A file
    // that cannot be used is never deleted or overwritten.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& dir,
                                               std::string& error);
    // Nothing reaches the disk; path() is empty. Returns nullptr only if SQLite is out of memory.
    static std::unique_ptr<SettingsStore> openInMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool hasKey(std::string_view key) const;
    // A missing key, an entry of the other kind or an int outside int32_t give the default.
    int32_t getInt(std::string_view key, int32_t defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;

    // Each replaces any entry of either kind under the key. False, with lastError() set, if
    // nothing was written. Keys and values may be any text without NUL bytes, "" included.
    bool setInt(std::string_view key, int32_t value);
    bool setString(std::string_view key, std::string_view value);
    // Deleting a key that is not there succeeds.
    bool deleteKey(std::string_view key);

    // Sorted by key (byte order), for the trace snapshot.
    std::vector<SettingsEntry> entries() const;

    // Cleared by each write; set when a write returns false or a read fell back to its default
    // because the database failed.
    const std::string& lastError() const { return lastError_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    struct Impl;
    SettingsStore(std::unique_ptr<Impl> impl, std::filesystem::path path);

    // Runs the cached lookup; true with the statement on the key's row. The caller resets it.
    bool lookup(std::string_view key) const;
    // Starts a write: clears lastError_ and refuses text SQLite would cut at a NUL byte.
    bool beginWrite(std::string_view key, std::string_view value);
    bool finishWrite(std::string_view action, std::string_view key, int rc);
    void noteFailure(const std::string& what, int rc) const;

    std::unique_ptr<Impl> impl_;
    std::filesystem::path path_;
    mutable std::string lastError_;
};

}  // namespace host
