// The record on a real settings file: what one click commits, a purchase made while another
// process holds the file, a read the disk fails, and the holders a menu visit replaces.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ballgame/engine/settings/settings_store.hpp"
#include "shop/player_look_manager.hpp"
#include "shop/save_manager.hpp"
#include "shop/save_state.hpp"
#include "shop/xml_helper.hpp"
#include "support/disk_store.hpp"
#include "support/test_game.hpp"
#include "support/wal_commits.hpp"

namespace shop_test {

using namespace game;

namespace {

using testing_support::TestGame;

using testing_support::OtherProcess;

SaveState fileRecord(OtherProcess& other) {
    return Helper::Deserialize<SaveState>(other.text("save"));
}

using ShopSaving = testing_support::DiskStoreTest;

TEST_F(ShopSaving, OneBuySetClickIsOneTransaction) {
    TestGame g(store);
    ASSERT_TRUE(g.load("Test Shop"));
    g.frames(2);
    g.click("Color 3");
    g.frames(1);
    const int before = testing_support::walCommits(file());
    g.click("ColorBuySetButton");
    g.frames(1);
    // The purchase and the choice together: a kill between two commits kept one without the
    // other.
    EXPECT_EQ(testing_support::walCommits(file()), before + 1);
    const SaveState stored = [&] {
        OtherProcess other(file());
        return fileRecord(other);
    }();
    EXPECT_EQ(stored.colorOwned, 8);
    EXPECT_EQ(stored.activeColor, 3);
}

TEST_F(ShopSaving, TwoPurchasesInOneFrameAreOneTransaction) {
    TestGame g(store);
    ASSERT_TRUE(g.load("Test Shop"));
    g.frames(2);
    const int before = testing_support::walCommits(file());
    g.click("Color 3");
    g.click("ColorBuySetButton");
    g.click("Trail 2");
    g.click("TrailBuySetButton");
    g.frames(1);
    // A frame's writes land together, so a kill keeps both purchases or neither (a level's
    // unlock and its best finish are written in one frame the same way).
    EXPECT_EQ(testing_support::walCommits(file()), before + 1);
    OtherProcess other(file());
    const SaveState stored = fileRecord(other);
    EXPECT_EQ(stored.colorOwned, 8);
    EXPECT_EQ(stored.trailOwned & 4, 4);
}

TEST_F(ShopSaving, APurchaseMadeWhileAnotherProcessHoldsTheFileLandsOnceItLetsGo) {
    TestGame g(store);
    ASSERT_TRUE(g.load("Test Shop"));
    g.frames(2);
    OtherProcess other(file());
    ASSERT_EQ(other.run("BEGIN IMMEDIATE"), "");
    g.click("Color 4");
    g.click("ColorBuySetButton");
    g.frames(1);
    EXPECT_EQ(logLinesWith(g, "kept to try again"), 1u);
    EXPECT_TRUE(SaveManager::Instance->IsColorOwned(4));
    EXPECT_EQ(fileRecord(other).colorOwned, 0);
    g.frames(3);
    EXPECT_TRUE(store->hasPending()) << "retried, still refused, still kept";

    ASSERT_EQ(other.run("COMMIT"), "");
    g.frames(1);
    EXPECT_FALSE(store->hasPending());
    EXPECT_EQ(fileRecord(other), *SaveManager::Instance->state);
    EXPECT_EQ(fileRecord(other).colorOwned, 16);
}

TEST_F(ShopSaving, ARecordTheDiskCannotReadIsNeverWrittenOver) {
    SaveState record;
    record.gems = 42;
    record.colorOwned = 5;
    ASSERT_TRUE(store->setString("save", Helper::Serialize(record)));
    OtherProcess other(file());
    // Makes the store read the file again rather than its cache.
    ASSERT_EQ(other.run("INSERT INTO settings VALUES ('other', 1)"), "");
    TestGame g(store);
    {
        testing_support::FailingDisk::Scope failing;
        ASSERT_TRUE(g.load("Test Shop Services"));
    }
    SaveManager* save = SaveManager::Instance.get();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(*save->state, SaveState{}) << "the game goes on with a new record";
    EXPECT_EQ(logLinesWith(g, "could not be read"), 1u);
    EXPECT_EQ(g->log().count(SaveManager::kNewSaveLine), 0u) << "it was not missing";
    EXPECT_TRUE(save->BuyColor(2, 10));
    save->Save();
    EXPECT_EQ(fileRecord(other), record);

    // A later holder (the menu visited again) reads it back once the disk answers.
    ASSERT_TRUE(g.load("Test Shop Services"));
    EXPECT_EQ(*SaveManager::Instance->state, record);
}

TEST_F(ShopSaving, MenuVisitsFreeTheHoldersTheyReplace) {
    TestGame g(store);
    ASSERT_TRUE(g.load("Menu"));
    g.frames(1);
    const size_t entities = g->entityCount();
    host::Ref<SaveManager> firstSave = SaveManager::Instance;
    host::Ref<Manager> firstLook = Manager::Instance;
    for (int visit = 0; visit < 5; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        ASSERT_TRUE(g.load("Shop"));
        g.frames(1);
        ASSERT_TRUE(g.load("Menu"));
        g.frames(1);
        EXPECT_EQ(g->entityCount(), entities);
    }
    EXPECT_FALSE(firstSave) << "the replaced holder still lives";
    EXPECT_FALSE(firstLook);
    ASSERT_TRUE(SaveManager::Instance && Manager::Instance);
    EXPECT_EQ(&SaveManager::Instance->entity(), &Manager::Instance->entity());
    EXPECT_TRUE(SaveManager::Instance->state.has_value());
}

}  // namespace
}  // namespace shop_test
