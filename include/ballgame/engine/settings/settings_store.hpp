#pragma once
#ifndef BALLGAME_LAYER_SETTINGS
#error "a header of the engine's settings layer: no layer below it may include it"
#endif

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ballgame/engine/settings/settings.hpp"

namespace host {

// Per-device settings kept in <dir>/settings.db. Each key holds either an int or a string.
// A write that returns true is on disk, so a crash or a kill right after loses nothing. A write
// the database refuses for a while (another process holds the lock, the disk is full) stays
// pending: reads see it, and it is tried again, before any later write and by retryPending(),
// until it lands. Not thread-safe: use one store from one thread.
class SettingsStore final : public Settings {
  public:
    // Opens (creating if needed) <dir>/settings.db, creating dir if missing. On failure returns
    // nullptr and sets `error` to a message naming the folder or file and the reason. A file
    // that cannot be used is never deleted or overwritten.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& dir,
                                               std::string& error);
    // Nothing reaches the disk; path() is empty. Returns nullptr only if SQLite is out of memory.
    static std::unique_ptr<SettingsStore> openInMemory();

    ~SettingsStore();

    // The entry under `key` into `entry`. A database that cannot answer gives `failed`, with
    // lastError() set: callers must not take that for a missing key.
    SettingsRead find(std::string_view key, SettingsEntry& entry) const override;
    // False for a missing key and for a failed read alike; use find() to tell them apart.
    bool hasKey(std::string_view key) const override;
    // A missing key, an entry of the other kind, an int outside int32_t or a failed read give
    // the default.
    int32_t getInt(std::string_view key, int32_t defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;

    // Each replaces any entry of either kind under the key. True once on disk, or once in the
    // open batch. False with lastError() set otherwise: the write is then pending (isPending)
    // if the refusal may pass, or dropped for good if the database can never take it. Keys and
    // values may be any text without NUL bytes, "" included; others are refused at once.
    bool setInt(std::string_view key, int32_t value) override;
    bool setString(std::string_view key, std::string_view value) override;
    // Deleting a key that is not there succeeds.
    bool deleteKey(std::string_view key) override;

    // Writes made while a Settings::Batch is open land together, in one transaction, when the
    // outermost batch ends.
    using Batch = Settings::Batch;

    // Tries the pending writes again without waiting for a lock; true once none is pending.
    bool retryPending();
    // Tries them again, waiting for a lock as a write does: the last chance before exit.
    bool flush() override;
    bool hasPending() const;
    bool isPending(std::string_view key) const override;
    std::vector<std::string> pendingKeys() const;
    // Messages of pending writes that a retry found the database can never take; cleared here.
    std::vector<std::string> takeDropped();

    // Sorted by key (byte order), pending writes included, for the trace snapshot.
    std::vector<SettingsEntry> entries() const;

    // Cleared by each write; set when a write returns false or a read fell back to its default
    // because the database failed.
    const std::string& lastError() const override { return lastError_; }
    const std::filesystem::path& path() const { return path_; }
    // Transactions that reached the file so far: a page copies the file out after a frame that
    // moved this on.
    uint64_t commits() const { return commits_; }

  private:
    void openBatch() override;
    bool closeBatch() override;
    struct Impl;
    struct Write;
    SettingsStore(std::unique_ptr<Impl> impl, std::filesystem::path path);

    // Runs the cached lookup: SQLITE_ROW with the statement on the key's row, SQLITE_DONE when
    // absent, another code on failure. The caller resets it.
    int lookup(std::string_view key) const;
    // Queues the write (refusing text SQLite would cut at a NUL byte) and, outside a batch,
    // commits the queue.
    bool write(Write w);
    // Runs the whole queue in one transaction. A write the database can never take is dropped
    // with the rest of its batch, and the others are tried again at once.
    bool commitPending(bool wait, uint64_t ownGroup);
    void noteFailure(const std::string& what, int rc) const;
    std::string where() const;

    std::unique_ptr<Impl> impl_;
    std::filesystem::path path_;
    mutable std::string lastError_;
    int batchDepth_ = 0;
    uint64_t commits_ = 0;
    uint64_t nextGroup_ = 1;
    uint64_t batchGroup_ = 0;
    std::vector<std::string> dropped_;
};

}  // namespace host
