// What the store does when the disk, the database or another process gets in the way: a failed
// read is not a missing key, a batch lands whole or not at all, and two processes can make one
// new store at the same moment.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "ballgame/engine/settings/settings_store.hpp"
#include "settings_test_support.hpp"
#include "support/failing_disk.hpp"
#include "support/wal_commits.hpp"

namespace host_settings_test {

using namespace host;

namespace {

using testing_support::FailingDisk;

// EXPECT_NE only records a failure and lets the test run on, so the result can still be null;
// callers check it with ASSERT_NE before using it.
std::unique_ptr<SettingsStore> openStore(const std::filesystem::path& dir) {
    std::string error;
    auto store = SettingsStore::open(dir, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

TEST(SettingsFaultsTest, AReadTheDiskFailsIsAFailureNotAMissingKey) {
    FailingDisk::install();
    TempFolder folder;
    auto store = openStore(folder.path());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->setString("save", "record"));
    // Another writer makes the store read the file again instead of its cache.
    ASSERT_EQ(rawSql(store->path(), "INSERT INTO settings VALUES ('other', 1)"), "");
    {
        // Reads fail only while this object lives. The open and the first write above went through
        // normally.
        FailingDisk::Scope failing;
        SettingsEntry entry;
        EXPECT_EQ(store->find("save", entry), SettingsRead::failed);
        for (const std::string part : {"cannot read setting 'save'", "could not be read"})
            EXPECT_NE(store->lastError().find(part), std::string::npos) << store->lastError();
        // getString has no way to report a failure, so it falls back to the default although
        // "record" is stored. Only find and lastError tell the two situations apart.
        EXPECT_EQ(store->getString("save", "default"), "default");
    }
    // The same store object is used again without reopening it: a failed read must not stick, and
    // once the disk answers, find gives the stored value or a true missing.
    SettingsEntry entry;
    ASSERT_EQ(store->find("save", entry), SettingsRead::found);
    EXPECT_EQ(entry.stringValue, "record");
    EXPECT_EQ(store->find("nothing", entry), SettingsRead::missing);
}

TEST(SettingsFaultsTest, ABatchLandsInOneTransaction) {
    TempFolder folder;
    auto store = openStore(folder.path());
    ASSERT_NE(store, nullptr);
    // Taken after the open, so the commits that created the file and its table are not counted.
    const int before = testing_support::walCommits(store->path());
    {
        SettingsStore::Batch batch(*store);
        EXPECT_TRUE(store->setString("save", "bought"));
        {
            // A batch inside a batch joins the outer one. It ends here without a commit call, and
            // the checks below show that its end lands nothing by itself.
            SettingsStore::Batch inner(*store);
            EXPECT_TRUE(store->setString("save", "bought and chosen"));
            EXPECT_TRUE(store->setInt("thelevel", 3));
        }
        // This query runs on a connection of its own and sees only committed rows, hence 0, while
        // the store already reads back its own latest write.
        EXPECT_EQ(rawSql(store->path(), "SELECT count(*) FROM settings"), "0");
        EXPECT_EQ(store->getString("save", ""), "bought and chosen");
        EXPECT_TRUE(batch.commit());
    }
    // Three writes to two keys add exactly one commit to the WAL.
    EXPECT_EQ(testing_support::walCommits(store->path()), before + 1);
    EXPECT_EQ(rawSql(store->path(), "SELECT value FROM settings WHERE key = 'save'"),
              "bought and chosen");
    EXPECT_EQ(rawSql(store->path(), "SELECT value FROM settings WHERE key = 'thelevel'"), "3");
}

TEST(SettingsFaultsTest, AKillInsideABatchLeavesNoneOfIt) {
    TempFolder folder;
    const auto result = runInChild(
        [&] {
            // Ownership is given up, so no destructor closes the store in the child.
            SettingsStore* store = openStore(folder.path()).release();
            // This write comes before the batch and commits alone, so it is the value that must
            // survive the kill.
            if (!store || !store->setInt("level", 1)) return std::string("setup failed");
            SettingsStore::Batch batch(*store);
            store->setInt("level", 2);
            store->setString("save", "half");
            // SIGKILL cannot be caught, so neither the batch nor the store gets to clean up, and
            // the transaction is left open in the file.
            raise(SIGKILL);
            return std::string("not killed");
        },
        ChildEnd::kill);
    ASSERT_TRUE(result.killed);
    auto store = openStore(folder.path());
    ASSERT_NE(store, nullptr);
    // 1 and not 2: the next open has to ignore the unfinished transaction, both the changed key
    // and the new one.
    EXPECT_EQ(store->getInt("level", 0), 1);
    EXPECT_FALSE(store->hasKey("save"));
}

TEST(SettingsFaultsTest, ABatchThatWroteNothingLeavesPendingWritesToTheirRetries) {
    TempFolder folder;
    auto store = openStore(folder.path());
    ASSERT_NE(store, nullptr);
    RawDatabase other(store->path());
    // BEGIN IMMEDIATE takes the write lock at once, so the store's next write is refused and stays
    // pending.
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), "");
    ASSERT_FALSE(store->setInt("level", 2));
    const std::string refusal = store->lastError();
    // Every input event opens a batch: one without writes must not wait on the lock again.
    SettingsStore::Batch idle(*store);
    // The other connection still holds the lock, so success here means the empty batch did not try
    // to write. The unchanged message and the key still pending show it left the earlier refusal
    // alone.
    EXPECT_TRUE(idle.commit());
    EXPECT_EQ(store->lastError(), refusal);
    EXPECT_TRUE(store->isPending("level"));
    ASSERT_EQ(other.run("COMMIT"), "");
}

// A store whose file refuses, as a full disk or a constraint would for good, writes of "bad".
std::unique_ptr<SettingsStore> storeRefusingBad(const std::filesystem::path& dir) {
    auto store = openStore(dir);
    // The trigger is stored in the database file, so it also applies to the store's own
    // connection. Unlike a held lock, its ABORT comes back however often the write is tried.
    EXPECT_EQ(rawSql(store->path(),
                     "CREATE TRIGGER refuse_bad BEFORE INSERT ON settings WHEN NEW.key = 'bad'"
                     " BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              "");
    return store;
}

TEST(SettingsFaultsTest, AWriteTheDatabaseNeverTakesIsDroppedWithItsBatchOnly) {
    TempFolder folder;
    auto store = storeRefusingBad(folder.path());
    ASSERT_NE(store, nullptr);
    {
        SettingsStore::Batch batch(*store);
        store->setInt("good", 1);
        store->setInt("bad", 2);
        EXPECT_FALSE(batch.commit());
    }
    // The message names both keys of the batch, not just the refused one, because 'good' was lost
    // along with 'bad'.
    EXPECT_NE(store->lastError().find("'good', 'bad'"), std::string::npos) << store->lastError();
    // A batch refused for good is discarded, not queued; otherwise 'bad' would fail every later
    // retry too.
    EXPECT_FALSE(store->hasPending());
    EXPECT_FALSE(store->hasKey("good")) << "half a batch landed";
    EXPECT_TRUE(store->setInt("other", 3));

    // Refused for good only on a retry: the others still land, and the drop is reported.
    RawDatabase other(store->path());
    // With the lock held, neither write gets as far as the trigger, so both become pending instead
    // of being dropped at once.
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), "");
    EXPECT_FALSE(store->setInt("kept", 1));
    EXPECT_FALSE(store->setInt("bad", 1));
    ASSERT_EQ(other.run("COMMIT"), "");
    EXPECT_TRUE(store->takeDropped().empty());
    // Pending writes do not share one fate as a batch does: 'kept' lands although 'bad' is
    // refused. The retry still returns true, so the loss shows only in takeDropped.
    EXPECT_TRUE(store->retryPending());
    EXPECT_EQ(rawSql(store->path(), "SELECT value FROM settings WHERE key = 'kept'"), "1");
    const std::vector<std::string> dropped = store->takeDropped();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_NE(dropped[0].find("cannot save setting 'bad'"), std::string::npos) << dropped[0];
    // Taking the list empties it, so each drop is reported once.
    EXPECT_TRUE(store->takeDropped().empty());
}

TEST(SettingsFaultsTest, ProcessesCreatingOneStoreAtOnceAllOpenIt) {
    constexpr int kRounds = 10;
    constexpr int kProcesses = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A new folder each round makes the children race to create the file every time, not
        // merely to open it.
        TempFolder folder;
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kProcesses; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                // Each child must close its own copy of the write end, or its read would never see
                // the end of the pipe.
                close(gate[1]);
                char c;
                // Every child waits here until the parent lets them all go at once.
                while (read(gate[0], &c, 1) > 0) {
                }
                std::string error;
                auto store = SettingsStore::open(folder.path(), error);
                const bool ok = store && store->setInt("child" + std::to_string(i), i);
                if (!ok)
                    fprintf(stderr, "child %d: %s\n", i,
                            store ? store->lastError().c_str() : error.c_str());
                // _exit skips destructors and the test framework's shutdown, which belong to the
                // parent; the child holds only copies of the folder and test objects.
                _exit(ok ? 0 : 1);
            }
            children.push_back(pid);
        }
        close(gate[0]);
        // This closes the last write end still open, so every waiting read returns 0 and the
        // children start together.
        close(gate[1]);
        for (const pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process failed";
        }
        auto store = openStore(folder.path());
        ASSERT_NE(store, nullptr);
        // Each child wrote a key of its own, child0 to child5, so six entries mean that no process
        // creating the store wiped out another's write.
        EXPECT_EQ(store->entries().size(), static_cast<size_t>(kProcesses));
    }
}

}  // namespace
}  // namespace host_settings_test
