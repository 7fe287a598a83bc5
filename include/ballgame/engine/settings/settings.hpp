// The per-device settings as game code sees them: reads, writes and batches of writes, not how
// the store keeps them.
#pragma once
#ifndef BALLGAME_LAYER_SETTINGS
#error "a header of the engine's settings layer: no layer below it may include it"
#endif

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

struct SettingsEntry {
    std::string key;
    bool isInt = false;
    int64_t intValue = 0;
    std::string stringValue;

    bool operator==(const SettingsEntry&) const = default;
};

enum class SettingsRead { found, missing, failed };

// Each key holds either an int or a string. A write that returns true is on disk (or in the
// open batch); one the store refuses for a while stays pending, and reads see it.
class Settings {
  public:
    // The entry under `key` into `entry`. A store that cannot answer gives `failed`, with
    // lastError() set: callers must not take that for a missing key.
    virtual SettingsRead find(std::string_view key, SettingsEntry& entry) const = 0;
    // False for a missing key and for a failed read alike; use find() to tell them apart.
    virtual bool hasKey(std::string_view key) const = 0;
    // A missing key, an entry of the other kind, an int outside int32_t or a failed read give
    // the default.
    virtual int32_t getInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue) const = 0;

    // Each replaces any entry of either kind under the key. True once on disk, or once in the
    // open batch. False with lastError() set otherwise: the write is then pending (isPending)
    // if the refusal may pass, or dropped for good if the store can never take it.
    virtual bool setInt(std::string_view key, int32_t value) = 0;
    virtual bool setString(std::string_view key, std::string_view value) = 0;
    // Deleting a key that is not there succeeds.
    virtual bool deleteKey(std::string_view key) = 0;

    virtual bool isPending(std::string_view key) const = 0;
    // Tries the pending writes again, waiting for a lock as a write does.
    virtual bool flush() = 0;

    // Cleared by each write; set when a write returns false or a read fell back to its default
    // because the store failed.
    virtual const std::string& lastError() const = 0;

    // Writes made while a Batch is open land together when the outermost batch ends; a kill
    // before that leaves none of them.
    class Batch {
      public:
        explicit Batch(Settings& settings) : settings_(&settings) { settings.openBatch(); }
        ~Batch() { commit(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch early; the result of the outermost batch's commit (true inside another).
        bool commit();

      private:
        Settings* settings_;
    };

  protected:
    Settings() = default;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    ~Settings() = default;

  private:
    virtual void openBatch() = 0;
    // The result of the outermost batch's commit; true inside another.
    virtual bool closeBatch() = 0;
};

inline bool Settings::Batch::commit() {
    Settings* settings = settings_;
    settings_ = nullptr;
    return settings ? settings->closeBatch() : true;
}

}  // namespace host
