/*
 * Keeps integer and text settings in an SQLite table, with a queue of writes in front of it. A set
 * or delete joins the queue, and outside a batch the whole queue is then committed in one
 * transaction; inside one, that normally waits for the outermost closeBatch(). Writes that fail
 * for a passing reason stay queued for a later commit, while one the database refuses for its
 * value is dropped with its group. Reads put the queue before the table, so they see writes that
 * are not on disk yet.
 */
#include "ballgame/engine/settings/settings_store.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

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
    // The key is longer than 60 bytes here, so key[cut] exists. If a three-byte character fills
    // bytes 59 to 61, byte 60 is a continuation byte, so the cut moves to 59 and the character is
    // left out whole.
    size_t cut = kMaxKeyInMessage;
    // Back up to the start of a UTF-8 sequence so the message stays valid text.
    while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;
    return "'" + std::string(key.substr(0, cut)) + "...' (" + std::to_string(key.size()) +
           " bytes)";
}

// Refusals tied to the value itself: trying again cannot help.
bool neverTaken(int rc) {
    // Extended codes carry the primary one in their low byte: a failed CHECK is 275, and 275 &
    // 0xff is 19, SQLITE_CONSTRAINT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_TOOBIG || primary == SQLITE_MISMATCH ||
           primary == SQLITE_RANGE;
}

}  // namespace

// One queued change. `number` counts only for an integer and `text` only for text; an erase uses
// neither.
struct SettingsStore::Write {
    enum class Kind { integer, text, erase };
    std::string key;
    Kind kind = Kind::integer;
    int64_t number = 0;
    std::string text;
    // Writes of one batch share a group, so they land or are dropped together.
    uint64_t group = 0;

    // Completes "cannot ...".
    static std::string describe(const std::vector<Write>& writes) {
        if (writes.size() == 1)
            return std::string(writes[0].kind == Kind::erase ? "delete" : "save") + " setting " +
                   quoteKey(writes[0].key);
        std::string keys;
        for (const auto& w : writes) keys += (keys.empty() ? "" : ", ") + quoteKey(w.key);
        return "save settings " + keys;
    }
};

// The statements are prepared once, when the store is opened, and reused for every later read and
// write.
struct SettingsStore::Impl {
    // Declared first so it is destroyed last, after the statements that use it.
    SqliteDatabase db;
    SqliteStatement select;
    SqliteStatement selectAll;
    SqliteStatement upsert;
    SqliteStatement remove;
    // In the order written, one per key.
    std::vector<Write> pending;

    // SQLITE_OK once the statement ran.
    int apply(const Write& w) {
        // Both statements take the key as ?1. Only the upsert has a ?2, and an erase skips both
        // value bindings below.
        SqliteStatement& statement = w.kind == Write::Kind::erase ? remove : upsert;
        ResetOnExit use(statement);
        int rc = statement.bindText(1, w.key);
        if (rc == SQLITE_OK && w.kind == Write::Kind::integer) rc = upsert.bindInt64(2, w.number);
        if (rc == SQLITE_OK && w.kind == Write::Kind::text) rc = upsert.bindText(2, w.text);
        if (rc == SQLITE_OK) rc = statement.step();
        // Deleting a key that is not stored also ends in SQLITE_DONE, so it counts as success.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Preparing compiles each statement against the real table, so a settings table without the
    // expected columns is caught here, before the store is handed out.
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

// Only the outermost batch takes a group number; nested ones share it, so their writes land or are
// dropped with it.
void SettingsStore::openBatch() {
    if (batchDepth_++ == 0) batchGroup_ = nextGroup_++;
}

bool SettingsStore::closeBatch() {
    // An inner batch reports true because it commits nothing itself; the outcome comes from the
    // outermost close.
    if (--batchDepth_ > 0) return true;
    const uint64_t group = std::exchange(batchGroup_, 0);
    // A batch that wrote nothing leaves older pending writes to their retries: it must not stall
    // every click while another process holds the file.
    if (std::none_of(impl_->pending.begin(), impl_->pending.end(),
                     [&](const Write& w) { return w.group == group; }))
        return true;
    return commitPending(true, group);
}

// A match in the queue settles the answer, so a queued erase hides a value still in the table.
// `entry` is filled only when the result is `found`.
SettingsRead SettingsStore::find(std::string_view key, SettingsEntry& entry) const {
    for (const Write& w : impl_->pending) {
        if (w.key != key) continue;
        if (w.kind == Write::Kind::erase) return SettingsRead::missing;
        entry = {w.key, w.kind == Write::Kind::integer, w.number, w.text};
        return SettingsRead::found;
    }
    ResetOnExit use(impl_->select);
    const int rc = lookup(key);
    if (rc == SQLITE_DONE) return SettingsRead::missing;
    if (rc != SQLITE_ROW) return SettingsRead::failed;
    entry.key = key;
    entry.isInt = impl_->select.columnType(0) == SQLITE_INTEGER;
    entry.intValue = entry.isInt ? impl_->select.columnInt64(0) : 0;
    entry.stringValue = entry.isInt ? std::string() : std::string(impl_->select.columnText(0));
    return SettingsRead::found;
}

bool SettingsStore::hasKey(std::string_view key) const {
    SettingsEntry entry;
    return find(key, entry) == SettingsRead::found;
}

// A missing key, a failed read, a text value or an integer that does not fit gives the default: a
// stored 2147483648 is one above the int32_t maximum and is not cut down to fit.
int32_t SettingsStore::getInt(std::string_view key, int32_t defaultValue) const {
    SettingsEntry entry;
    if (find(key, entry) == SettingsRead::found && entry.isInt &&
        entry.intValue >= std::numeric_limits<int32_t>::min() &&
        entry.intValue <= std::numeric_limits<int32_t>::max()) {
        return static_cast<int32_t>(entry.intValue);
    }
    return defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    SettingsEntry entry;
    if (find(key, entry) == SettingsRead::found && !entry.isInt) return entry.stringValue;
    return std::string(defaultValue);
}

bool SettingsStore::setInt(std::string_view key, int32_t value) {
    return write({std::string(key), Write::Kind::integer, value, {}, 0});
}

bool SettingsStore::setString(std::string_view key, std::string_view value) {
    return write({std::string(key), Write::Kind::text, 0, std::string(value), 0});
}

bool SettingsStore::deleteKey(std::string_view key) {
    return write({std::string(key), Write::Kind::erase, 0, {}, 0});
}

bool SettingsStore::retryPending() {
    return commitPending(false, 0);
}

// Called inside an open batch, this commits the writes the batch has queued so far, ahead of its
// close.
bool SettingsStore::flush() {
    return commitPending(true, 0);
}

bool SettingsStore::hasPending() const {
    return !impl_->pending.empty();
}

bool SettingsStore::isPending(std::string_view key) const {
    return std::any_of(impl_->pending.begin(), impl_->pending.end(),
                       [&](const Write& w) { return w.key == key; });
}

std::vector<std::string> SettingsStore::pendingKeys() const {
    std::vector<std::string> keys;
    for (const Write& w : impl_->pending) keys.push_back(w.key);
    return keys;
}

// Hands over the messages and empties the list, so each is reported once. They concern dropped
// writes that were not the committing call's own; a caller learns of its own from the false
// result.
std::vector<std::string> SettingsStore::takeDropped() {
    return std::exchange(dropped_, {});
}

std::vector<SettingsEntry> SettingsStore::entries() const {
    // Rows go into a map first, so the queue can be laid over them and the result stays sorted by
    // key.
    std::map<std::string, SettingsEntry, std::less<>> byKey;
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
        byKey[entry.key] = std::move(entry);
    }
    // A failed read does not end the listing: the rows read so far and the queue are still
    // returned, with the failure in lastError_.
    if (rc != SQLITE_DONE) noteFailure("list settings", rc);
    for (const Write& w : impl_->pending) {
        if (w.kind == Write::Kind::erase)
            byKey.erase(w.key);
        else
            byKey[w.key] = {w.key, w.kind == Write::Kind::integer, w.number, w.text};
    }
    std::vector<SettingsEntry> result;
    for (auto& [key, entry] : byKey) result.push_back(std::move(entry));
    return result;
}

// Leaves `select` on the row it found, so the caller reads the columns and sees to the reset.
int SettingsStore::lookup(std::string_view key) const {
    int rc = impl_->select.bindText(1, key);
    if (rc == SQLITE_OK) rc = impl_->select.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) noteFailure("read setting " + quoteKey(key), rc);
    return rc;
}

bool SettingsStore::write(Write w) {
    lastError_.clear();
    const bool keyHasNul = w.key.find('\0') != std::string::npos;
    if (keyHasNul || w.text.find('\0') != std::string::npos) {
        const std::string_view shown = std::string_view(w.key).substr(0, w.key.find('\0'));
        lastError_ = "cannot save setting " + quoteKey(shown) + ": its " +
                     (keyHasNul ? "key" : "value") + " contains a NUL byte";
        return false;
    }
    // A later write of a key replaces one still pending, and goes after the others.
    std::erase_if(impl_->pending, [&](const Write& p) { return p.key == w.key; });
    // Rewriting a key also moves it to a new group. With a and b queued in group 4, a later single
    // write of a removes the old one and joins the end as, say, group 5, leaving b alone in group
    // 4.
    w.group = batchDepth_ > 0 ? batchGroup_ : nextGroup_++;
    const uint64_t group = w.group;
    impl_->pending.push_back(std::move(w));
    // Within a batch, true means only that the write was queued.
    return batchDepth_ > 0 || commitPending(true, group);
}

// Tries the whole queue in one transaction until it lands, a passing failure stops it, or nothing
// is left. Each further pass follows the drop of at least one write, so the loop ends. True means
// the queue is empty and nothing of `ownGroup` was dropped; after false, isPending() tells a kept
// write from a dropped one.
bool SettingsStore::commitPending(bool wait, uint64_t ownGroup) {
    std::vector<Write>& pending = impl_->pending;
    if (pending.empty()) return true;
    sqlite3* db = impl_->db.get();
    // A retry between frames must not stall the game while another process holds the lock.
    if (!wait) sqlite3_busy_timeout(db, 0);
    bool ownDropped = false;
    while (!pending.empty()) {
        // Stays at the queue's size when BEGIN or COMMIT fails, which tells those cases from the
        // refusal of one write.
        size_t failedAt = pending.size();
        int rc = impl_->db.exec("BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) {
            for (size_t i = 0; i < pending.size() && rc == SQLITE_OK; ++i) {
                rc = impl_->apply(pending[i]);
                if (rc != SQLITE_OK) failedAt = i;
            }
            if (rc == SQLITE_OK) rc = impl_->db.exec("COMMIT");
        }
        if (rc == SQLITE_OK) {
            pending.clear();
            ++commits_;
            break;
        }
        // Taken before the ROLLBACK, which would replace the connection's last error.
        const std::string reason = impl_->db.failureReason(rc);
        // On some errors SQLite has already rolled back, and a failed BEGIN opened nothing;
        // autocommit is on in both cases and there is nothing to undo.
        if (sqlite3_get_autocommit(db) == 0) impl_->db.exec("ROLLBACK");
        if (failedAt == pending.size() || !neverTaken(rc)) {
            lastError_ = "cannot " + Write::describe(pending) + ": " + where() + " " + reason +
                         "; kept to try again";
            break;
        }
        // This write can never land: drop it with the rest of its batch, so no batch lands
        // in part, and try the others again.
        const uint64_t group = pending[failedAt].group;
        std::vector<Write> lost;
        for (Write& p : pending)
            if (p.group == group) lost.push_back(std::move(p));
        // Moving a write out leaves its `group` number in place, so the filter still finds it.
        std::erase_if(pending, [&](const Write& p) { return p.group == group; });
        lastError_ = "cannot " + Write::describe(lost) + ": " + where() + " " + reason;
        if (group == ownGroup)
            ownDropped = true;
        else
            dropped_.push_back(lastError_);
    }
    // The timeout belongs to the connection, so it is put back for the reads and writes that
    // follow.
    if (!wait) sqlite3_busy_timeout(db, SettingsFileOpener::kBusyTimeoutMs);
    return pending.empty() && !ownDropped;
}

void SettingsStore::noteFailure(const std::string& what, int rc) const {
    lastError_ = "cannot " + what + ": " + where() + " " + impl_->db.failureReason(rc);
}

// An empty path marks a store made by openInMemory().
std::string SettingsStore::where() const {
    return path_.empty() ? "in-memory settings" : "settings file '" + path_.string() + "'";
}

}  // namespace host
