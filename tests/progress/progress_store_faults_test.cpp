// Progress entries the game cannot read: an entry of the wrong kind or range is moved aside, not
// read as the default and later written over, and one the disk cannot read is left alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ballgame/engine/settings/settings_store.hpp"
#include "progress/level_unlocked.hpp"
#include "progress/next_level.hpp"
#include "support/disk_store.hpp"
#include "support/test_game.hpp"

namespace progress_test {

using namespace game;

namespace {

using testing_support::TestGame;

void otherProcess(const std::filesystem::path& file, const std::string& sql) {
    EXPECT_EQ(testing_support::OtherProcess(file).run(sql), "");
}

using ProgressStoreFaults = testing_support::DiskStoreTest;

struct OddEntry {
    const char* label;
    const char* key;
    const char* sqlValue;  // as another program could have stored it
    const char* kept;      // the text kept aside
};

TEST_F(ProgressStoreFaults, AnEntryThatIsNotA32BitIntegerIsMovedAside) {
    const std::vector<OddEntry> cases = {
        {"level as text", "level", "'7'", "7"},
        {"level past 32 bits", "level", "4294967303", "4294967303"},
        {"thelevel as text", "thelevel", "'3'", "3"},
        {"thelevel below 32 bits", "thelevel", "-2147483649", "-2147483649"},
    };
    for (const OddEntry& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string key = c.key;
        ASSERT_TRUE(store->deleteKey(key) && store->deleteKey(key + ".unreadable"));
        otherProcess(file(), "INSERT INTO settings VALUES ('" + key + "', " + c.sqlValue + ")");
        {
            TestGame g(store);
            ASSERT_TRUE(g.load("Test Progress Finish"));
            g.frames(1);
            EXPECT_EQ(LevelUnlocked::level, 1);
            EXPECT_EQ(NextLevel::thelevel, 0);
            EXPECT_EQ(store->getString(key + ".unreadable", "(none)"), c.kept);
            EXPECT_FALSE(store->hasKey(key));
            EXPECT_EQ(logLinesWith(g, "\"" + key + "\" holds"), 1u);
            EXPECT_EQ(logLinesWith(g, "kept under \"" + key + ".unreadable\""), 1u);
            g.click("ResetButton");
            g.frames(1);
            EXPECT_EQ(store->getInt("level", -1), 1) << "the key is the game's again";
        }
        TestGame again(store);
        ASSERT_TRUE(again.load("Test Progress Finish"));
        again.frames(1);
        EXPECT_TRUE(again->log().lines().empty()) << again->log().lines().front();
        EXPECT_FALSE(store->hasKey(key + ".unreadable.2"));
    }
}

TEST_F(ProgressStoreFaults, AnEntryThatCannotBeMovedAsideIsNeverWrittenOver) {
    otherProcess(file(), "INSERT INTO settings VALUES ('level', 'seven')");
    otherProcess(file(),
                 "CREATE TRIGGER refuse_aside BEFORE INSERT ON settings"
                 " WHEN NEW.key LIKE '%.unreadable%' BEGIN SELECT RAISE(ABORT, 'full'); END");
    TestGame g(store);
    ASSERT_TRUE(g.load("Test Progress Finish"));
    g.frames(1);
    EXPECT_EQ(logLinesWith(g, "cannot be kept aside"), 1u);
    g.click("ResetButton");
    g.frames(1);
    EXPECT_EQ(LevelUnlocked::level, 1);
    EXPECT_EQ(logLinesWith(g, "\"level\" = 1 is not stored"), 1u);
    EXPECT_EQ(store->getString("level", ""), "seven");
}

TEST_F(ProgressStoreFaults, AnEntryTheDiskCannotReadIsNeverWrittenOver) {
    ASSERT_TRUE(store->setInt("level", 5));
    // Makes the store read the file again rather than its cache.
    otherProcess(file(), "INSERT INTO settings VALUES ('other', 1)");
    TestGame g(store);
    ASSERT_TRUE(g.load("Test Progress Finish"));
    {
        testing_support::FailingDisk::Scope failing;
        g.frames(1);
    }
    EXPECT_EQ(LevelUnlocked::level, 1);
    EXPECT_EQ(logLinesWith(g, "\"level\" could not be read"), 1u);
    g.click("ResetButton");
    g.frames(1);
    EXPECT_EQ(store->getInt("level", -1), 5);
    // The next scene reads it again and the game has its progress back.
    ASSERT_TRUE(g.load("Test Progress Finish"));
    g.frames(1);
    EXPECT_EQ(LevelUnlocked::level, 5);
}

}  // namespace
}  // namespace progress_test
