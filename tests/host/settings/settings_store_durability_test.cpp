// A write that returned true is on disk: a later store, or a later process, reads it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ballgame/engine/settings/settings_store.hpp"
#include "settings_test_support.hpp"

namespace host_settings_test {

using namespace host;

namespace {

// The inner block closes the first store before the second opens. The key "volume" goes from
// integer to string, which must replace the old value and its type, not add a second entry.
TEST(SettingsDurabilityTest, ASecondStoreReadsWhatTheFirstWrote) {
    TempFolder folder;
    std::string error;
    {
        auto store = SettingsStore::open(folder.path(), error);
        ASSERT_NE(store, nullptr) << error;
        ASSERT_TRUE(store->setInt("volume", 80));
        ASSERT_TRUE(store->setString("name", "Ada"));
        ASSERT_TRUE(store->setInt("gone", 1));
        ASSERT_TRUE(store->deleteKey("gone"));
        ASSERT_TRUE(store->setString("volume", "loud"));
    }
    auto store = SettingsStore::open(folder.path(), error);
    ASSERT_NE(store, nullptr) << error;
    // The fields are key, integer flag, integer value and string value, with the unused value left
    // at zero or empty. Entries are expected in key order, and the deleted "gone" must not come
    // back.
    const std::vector<SettingsEntry> expected = {{"name", false, 0, "Ada"},
                                                 {"volume", false, 0, "loud"}};
    EXPECT_EQ(store->entries(), expected);
}

// The child is killed after its writes, so no destructor runs. Its returned text tells the parent
// whether the writes succeeded before the kill; without that check, a failed write would look like
// lost data.
TEST(SettingsDurabilityTest, WritesSurviveAKilledProcess) {
    TempFolder folder;
    const auto result = runInChild(
        [&] {
            std::string error;
            // Deliberately leaked: the kill leaves no chance to close.
            SettingsStore* store = SettingsStore::open(folder.path(), error).release();
            if (store == nullptr) return "open failed: " + error;
            if (!store->setInt("coins", 1234) || !store->setString("skin", "marble") ||
                !store->setInt("coins", 1250)) {
                return "write failed: " + store->lastError();
            }
            return std::string("written");
        },
        ChildEnd::kill);
    ASSERT_TRUE(result.killed);
    ASSERT_EQ(result.output, "written");
    // The commits sit in the write-ahead log, never checkpointed by a clean close.
    EXPECT_GT(std::filesystem::file_size(folder.path() / "settings.db-wal"), 0u);

    std::string error;
    // Opening has to recover the commits from the log. "coins" was written twice, so reading 1250
    // and not 1234 shows that the later commit survived too.
    auto store = SettingsStore::open(folder.path(), error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->getInt("coins", 0), 1250);
    EXPECT_EQ(store->getString("skin", ""), "marble");
}

// The store is a temporary, closed at the end of the statement that opens it. The journal mode is
// still "wal" afterwards because SQLite keeps that setting in the database file.
TEST(SettingsDurabilityTest, FileUsesWriteAheadLogAndRecordsItsLayoutVersion) {
    TempFolder folder;
    std::string error;
    ASSERT_NE(SettingsStore::open(folder.path(), error), nullptr) << error;
    const auto file = folder.path() / "settings.db";
    EXPECT_EQ(rawSql(file, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(rawSql(file, "PRAGMA user_version"), "1");
}

// SQLite accepts a zero-byte file as an empty database, so open must create the layout in it and
// not reject it. The write shows that the result is usable.
TEST(SettingsDurabilityTest, AnEmptyFileBecomesANewStore) {
    TempFolder folder;
    writeBytes(folder.path() / "settings.db", "");
    std::string error;
    auto store = SettingsStore::open(folder.path(), error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_TRUE(store->setInt("a", 1));
}

TEST(SettingsDurabilityTest, WritesBlockedByAnotherProcessStayPendingAndLandInOrder) {
    TempFolder folder;
    std::string error;
    auto store = SettingsStore::open(folder.path(), error);
    ASSERT_NE(store, nullptr) << error;
    ASSERT_TRUE(store->setInt("level", 3));
    ASSERT_TRUE(store->setInt("gone", 1));
    const auto file = store->path();

    // A second connection holding the write lock stands in for another process.
    RawDatabase other(file);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything. In write-ahead mode
    // readers are not blocked by it, so only the store's writes fail.
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), "");
    EXPECT_FALSE(store->setInt("level", 4));
    // The message must name the setting, the file and the cause.
    for (const std::string& part :
         std::vector<std::string>{"cannot save setting 'level'", file.string(), "locked"})
        EXPECT_NE(store->lastError().find(part), std::string::npos) << store->lastError();
    EXPECT_TRUE(store->isPending("level"));
    EXPECT_FALSE(store->setString("save", "<SaveState/>"));
    EXPECT_FALSE(store->deleteKey("gone"));
    // Writing a key that is already pending replaces its value and moves it to the back of the
    // queue. That is why "level", blocked first with 4, is listed last below, after "save" and
    // "gone".
    EXPECT_FALSE(store->setInt("level", 5));
    // The game reads what it wrote, although the file does not hold it yet.
    EXPECT_EQ(store->getInt("level", 0), 5);
    EXPECT_FALSE(store->hasKey("gone"));
    // The listing lays pending changes over the file: "level" shows 5 while the file still holds
    // 3, "save" appears, and "gone" is hidden.
    const std::vector<SettingsEntry> seen = {{"level", true, 5, ""},
                                             {"save", false, 0, "<SaveState/>"}};
    EXPECT_EQ(store->entries(), seen);
    // The lock is still held, so the retry fails and must keep all three changes queued.
    EXPECT_FALSE(store->retryPending());
    EXPECT_EQ(store->pendingKeys(), (std::vector<std::string>{"save", "gone", "level"}));

    ASSERT_EQ(other.run("COMMIT"), "");
    EXPECT_TRUE(store->retryPending());
    EXPECT_FALSE(store->hasPending());
    // Read with plain SQL, past the store's own view, to show that the changes reached the file.
    EXPECT_EQ(rawSql(file, "SELECT value FROM settings WHERE key = 'level'"), "5");
    EXPECT_EQ(rawSql(file, "SELECT value FROM settings WHERE key = 'save'"), "<SaveState/>");
    EXPECT_EQ(rawSql(file, "SELECT count(*) FROM settings WHERE key = 'gone'"), "0");
    // A write that succeeds also clears the error left by the blocked ones.
    EXPECT_TRUE(store->setInt("level", 6));
    EXPECT_EQ(store->lastError(), "");
}

}  // namespace
}  // namespace host_settings_test
