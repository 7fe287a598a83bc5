#include "host/settings/settings_store.hpp"

#include <limits>

#include "host/settings/settings_file_opener.hpp"
#include "host/settings/settings_folder.hpp"
#include "host/settings/sqlite_database.hpp"
#include "host/settings/sqlite_statement.hpp"

namespace host {
namespace {

// Keys end up in error messages; a runaway key should not make the message unreadable.
constexpr size_t kMaxKeyInMessage = 60;

std::string quoteKey(std::string_view key) {
    if (key.size() <= kMaxKeyInMessage) return "'" + std::string(key) + "'";
    size_t cut = kMaxKeyInMessage;
    // Back up to the start of a UTF-8 sequence so the message stays valid text.
    while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;
    return "'" + std::string(key.substr(0, cut)) + "...' (" + std::to_string(key.size()) +
           " bytes)";
}

}  // namespace

struct SettingsStore::Impl {
    // Declared first so it is destroyed last, after the statements that use it.
    SqliteDatabase db;
    SqliteStatement select;
    SqliteStatement selectAll;
    SqliteStatement upsert;
    SqliteStatement remove;

    bool prepare(std::string& reason) {
        const struct {
            SqliteStatement& statement;
            const char* sql;
        } all[] = {
            {select, "SELECT value FROM settings WHERE key = ?1"},
            {selectAll, "SELECT key, value FROM settings ORDER BY key"},
            {upsert,
             "INSERT INTO settings (key, value) VALUES (?1, ?2)"
             " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
            {remove, "DELETE FROM settings WHERE key = ?1"},
        };
        for (const auto& [statement, sql] : all) {
            const int rc = statement.prepare(db, sql);
            if (rc != SQLITE_OK) {
                reason = "has an unexpected layout (" + db.message() + ")";
                return false;
            }
        }
        return true;
    }
};

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl, std::filesystem::path path)
    : impl_(std::move(impl)), path_(std::move(path)) {}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& dir,
                                                   std::string& error) {
    std::filesystem::path file = SettingsFolder::prepare(dir, error);
    if (file.empty()) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->db = SettingsFileOpener::open(file, error);
    if (!impl->db) return nullptr;
    std::string reason;
    if (!impl->prepare(reason)) {
        error = "settings file '" + file.string() + "' " + reason;
        return nullptr;
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl), std::move(file)));
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    auto impl = std::make_unique<Impl>();
    impl->db = SettingsFileOpener::openInMemory();
    std::string reason;
    if (!impl->db || !impl->prepare(reason)) return nullptr;
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl), {}));
}

bool SettingsStore::hasKey(std::string_view key) const {
    ResetOnExit use(impl_->select);
    return lookup(key);
}

int32_t SettingsStore::getInt(std::string_view key, int32_t defaultValue) const {
    ResetOnExit use(impl_->select);
    if (lookup(key) && impl_->select.columnType(0) == SQLITE_INTEGER) {
        const int64_t value = impl_->select.columnInt64(0);
        if (value >= std::numeric_limits<int32_t>::min() &&
            value <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(value);
        }
    }
    return defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    ResetOnExit use(impl_->select);
    if (lookup(key) && impl_->select.columnType(0) == SQLITE_TEXT) {
        return std::string(impl_->select.columnText(0));
    }
    return std::string(defaultValue);
}

bool SettingsStore::setInt(std::string_view key, int32_t value) {
    if (!beginWrite(key, {})) return false;
    ResetOnExit use(impl_->upsert);
    int rc = impl_->upsert.bindText(1, key);
    if (rc == SQLITE_OK) rc = impl_->upsert.bindInt64(2, value);
    if (rc == SQLITE_OK) rc = impl_->upsert.step();
    return finishWrite("save", key, rc);
}

bool SettingsStore::setString(std::string_view key, std::string_view value) {
    if (!beginWrite(key, value)) return false;
    ResetOnExit use(impl_->upsert);
    int rc = impl_->upsert.bindText(1, key);
    if (rc == SQLITE_OK) rc = impl_->upsert.bindText(2, value);
    if (rc == SQLITE_OK) rc = impl_->upsert.step();
    return finishWrite("save", key, rc);
}

bool SettingsStore::deleteKey(std::string_view key) {
    lastError_.clear();
    ResetOnExit use(impl_->remove);
    int rc = impl_->remove.bindText(1, key);
    if (rc == SQLITE_OK) rc = impl_->remove.step();
    return finishWrite("delete", key, rc);
}

std::vector<SettingsEntry> SettingsStore::entries() const {
    std::vector<SettingsEntry> result;
    SqliteStatement& all = impl_->selectAll;
    ResetOnExit use(all);
    int rc = SQLITE_ROW;
    while ((rc = all.step()) == SQLITE_ROW) {
        SettingsEntry entry;
        entry.key = all.columnText(0);
        entry.isInt = all.columnType(1) == SQLITE_INTEGER;
        if (entry.isInt) {
            entry.intValue = all.columnInt64(1);
        } else {
            entry.stringValue = all.columnText(1);
        }
        result.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) noteFailure("list settings", rc);
    return result;
}

bool SettingsStore::lookup(std::string_view key) const {
    int rc = impl_->select.bindText(1, key);
    if (rc == SQLITE_OK) rc = impl_->select.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) noteFailure("read setting " + quoteKey(key), rc);
    return rc == SQLITE_ROW;
}

bool SettingsStore::beginWrite(std::string_view key, std::string_view value) {
    lastError_.clear();
    const bool keyHasNul = key.find('\0') != std::string_view::npos;
    if (keyHasNul || value.find('\0') != std::string_view::npos) {
        const std::string_view shown = key.substr(0, key.find('\0'));
        lastError_ = "cannot save setting " + quoteKey(shown) + ": its " +
                     (keyHasNul ? "key" : "value") + " contains a NUL byte";
        return false;
    }
    return true;
}

bool SettingsStore::finishWrite(std::string_view action, std::string_view key, int rc) {
    if (rc == SQLITE_DONE) return true;
    noteFailure(std::string(action) + " setting " + quoteKey(key), rc);
    return false;
}

void SettingsStore::noteFailure(const std::string& what, int rc) const {
    const std::string where =
        path_.empty() ? "in-memory settings" : "settings file '" + path_.string() + "'";
    lastError_ = "cannot " + what + ": " + where + " " + impl_->db.failureReason(rc);
}

}  // namespace host
