// The live record and its stored text: purchases, bits, reset, first and later runs, and what
// happens to stored text that cannot be read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>
#include <vector>

#include "shop/save_manager.hpp"
#include "shop/save_state.hpp"
#include "shop/xml_helper.hpp"
#include "support/temp_folder.hpp"
#include "support/test_game.hpp"

namespace shop_test {

using namespace game;

namespace {

using testing_support::TestGame;

// The tests follow the player's record between two places: the live state in SaveManager and the
// XML text under the "save" key of the settings store. Loading the services scene makes the
// manager read that text, or store a new record and log this line. Purchases change the live state
// and store it, unlocking changes the live state alone, and a reset removes the text alone.
// Comparing the two sides after each call shows which of them it touched, and counting this line
// shows how often a new record was begun.
constexpr const char* kNewSave = "No save file found, create a new one!";

// A game whose store starts with `stored` under "save" (nothing when empty), services loaded.
class SaveManagerTest : public ::testing::Test {
  protected:
    // The record must be in the store before the scene is loaded, because the manager reads it
    // while loading. The ASSERTs return from this function alone; a failure here does not stop the
    // test that called it.
    void start(const SaveState* stored = nullptr) {
        if (stored) game.settings().setString("save", Helper::Serialize(*stored));
        ASSERT_TRUE(game.load("Test Shop Services"));
        save = SaveManager::Instance.get();
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(save->state.has_value());
    }
    // Reads the stored text afresh on each call, so it shows what a later run would load and not
    // the live state.
    SaveState stored() {
        return Helper::Deserialize<SaveState>(game.settings().getString("save", ""));
    }

    TestGame game;
    // Not owned: it points at the manager living inside the game and is null until start has run.
    SaveManager* save = nullptr;
};

TEST_F(SaveManagerTest, FirstRunStoresNewRecordAtOnce) {
    start();
    EXPECT_EQ(*save->state, SaveState{});
    EXPECT_EQ(game.settings().getString("save", ""),
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
              "<SaveState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <gems>500</gems>\n  <completedLevel>0</completedLevel>\n"
              "  <colorOwned>0</colorOwned>\n  <trailOwned>0</trailOwned>\n"
              "  <activeColor>0</activeColor>\n  <activeTrail>0</activeTrail>\n"
              "</SaveState>");
    EXPECT_EQ(game->log().count(kNewSave), 1u);
    EXPECT_TRUE(game.entity("services").persistent());
}

TEST_F(SaveManagerTest, LoadsStoredRecord) {
    const SaveState record{42, 3, 5, 8, 2, 3};
    start(&record);
    EXPECT_EQ(*save->state, record);
    EXPECT_EQ(game->log().count(kNewSave), 0u);
}

// One purchase: the balance before it, the price, whether it should go through and the balance
// after it.
struct BuyCase {
    const char* label;
    int32_t gems;
    int32_t cost;
    bool bought;
    int32_t gemsAfter;
};

TEST_F(SaveManagerTest, BuyPaysOnlyWhenTheBalanceCovers) {
    // A purchase needs gems >= cost and a result that fits 32 bits. So a balance of -1 cannot take
    // even a free entry, and INT_MAX - (-1) is refused as too large, while -1 - INT_MIN is exactly
    // 2147483647 and goes through.
    const std::vector<BuyCase> cases = {
        {"balance equals cost", 100, 100, true, 0},
        {"one short", 100, 101, false, 100},
        {"free, zero balance", 0, 0, true, 0},
        {"free, some balance", 7, 0, true, 7},
        {"free, negative balance", -1, 0, false, -1},
        {"refund", 10, -5, true, 15},
        {"refund past the 32-bit top", INT_MAX, -1, false, INT_MAX},
        {"most negative cost on a negative balance", -1, INT_MIN, true, INT_MAX},
    };
    start();
    for (bool color : {true, false}) {
        for (const BuyCase& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (color ? " (colour)" : " (trail)"));
            *save->state = SaveState{};
            save->state->gems = c.gems;
            // Stores the starting balance, so that a refused purchase can be shown to leave the
            // stored text exactly as it was.
            save->Save();
            const std::string before = game.settings().getString("save", "");
            const bool bought = color ? save->BuyColor(3, c.cost) : save->BuyTrail(3, c.cost);
            EXPECT_EQ(bought, c.bought);
            EXPECT_EQ(save->state->gems, c.gemsAfter);
            EXPECT_EQ(color ? save->IsColorOwned(3) : save->IsTrailOwned(3), c.bought);
            // Colours and trails have separate bit sets: buying entry 3 of one must not unlock
            // entry 3 of the other.
            EXPECT_FALSE(color ? save->IsTrailOwned(3) : save->IsColorOwned(3));
            if (c.bought) {
                EXPECT_EQ(stored(), *save->state);
                // Entry 3 is bit 3, and 1 << 3 is 8.
                EXPECT_EQ(color ? stored().colorOwned : stored().trailOwned, 8);
            } else {
                EXPECT_EQ(game.settings().getString("save", ""), before);
            }
        }
    }
}

TEST_F(SaveManagerTest, BuyingAnOwnedEntryPaysAgain) {
    start();
    ASSERT_TRUE(save->BuyColor(3, 100));
    EXPECT_TRUE(save->BuyColor(3, 100));
    // Owning the entry already does not stop the payment: 500 - 100 - 100 = 300, while the bit
    // stays set. The next purchase, at 301, is then one gem short.
    EXPECT_EQ(save->state->gems, 300);
    EXPECT_EQ(save->state->colorOwned, 8);
    EXPECT_FALSE(save->BuyColor(4, 301));
    EXPECT_EQ(stored(), *save->state);
}

TEST_F(SaveManagerTest, BitsFollowTheLowFiveBitsOfTheIndex) {
    start();
    for (int32_t i : {0, 2, 9, 31}) save->UnlockColor(i);
    save->UnlockTrail(1);
    // Bits 0, 2, 9 and 31 are 1 + 4 + 512 + 0x80000000. Bit 31 makes the signed field negative,
    // hence the cast.
    EXPECT_EQ(static_cast<uint32_t>(save->state->colorOwned), 0x80000205u);
    EXPECT_EQ(save->state->trailOwned, 2);
    for (int32_t i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(save->IsColorOwned(i), i == 0 || i == 2 || i == 9 || i == 31);
        EXPECT_EQ(save->IsTrailOwned(i), i == 1);
    }
    // 32 aliases 0, 33 aliases 1; a negative index keeps its low five bits (-1 is bit 31).
    EXPECT_TRUE(save->IsColorOwned(32));
    EXPECT_TRUE(save->IsTrailOwned(33));
    EXPECT_TRUE(save->IsColorOwned(-1));
    // -2 has low five bits 30, which was not unlocked.
    EXPECT_FALSE(save->IsColorOwned(-2));
    save->UnlockTrail(-31);  // low five bits: 1, already set
    EXPECT_EQ(save->state->trailOwned, 2);
    // Unlocking alone does not store; the next Save does.
    EXPECT_EQ(stored(), SaveState{});
    save->Save();
    EXPECT_EQ(stored(), *save->state);
}

TEST_F(SaveManagerTest, ResetThenSaveStoresTheLiveRecord) {
    start();
    ASSERT_TRUE(save->BuyTrail(2, 10));
    save->ResetSave();
    EXPECT_FALSE(game.settings().hasKey("save"));
    // 500 less the 10 paid for the trail. Because this record lives on, the Save below brings the
    // purchase back into the store.
    EXPECT_EQ(save->state->gems, 490);  // the live record is untouched
    save->Save();
    EXPECT_EQ(stored(), *save->state);
}

TEST(SaveManagerRuns, NewRecordLineOnlyOnTheFirstRunAndAfterAReset) {
    std::shared_ptr<host::SettingsStore> store;
    // Each call is one run of the game: a new TestGame over the same store, gone when the lambda
    // returns. It gives back how often the new-record line was logged in that run.
    auto run = [&](auto&& body) {
        TestGame game(store);
        // The first run starts with a null store and lets the game make its own; keeping a share
        // of it here carries the saved text to the later runs.
        store = game.sharedSettings();
        EXPECT_TRUE(game.load("Test Shop Services"));
        SaveManager* save = SaveManager::Instance.get();
        if (!save) {
            ADD_FAILURE() << "no SaveManager";
            // The type must match the size_t of the count below, as the lambda's return type is
            // deduced from both returns.
            return size_t{0};
        }
        body(*save);
        return game->log().count(kNewSave);
    };
    EXPECT_EQ(run([](SaveManager& s) { ASSERT_TRUE(s.BuyColor(1, 20)); }), 1u);
    EXPECT_EQ(run([](SaveManager& s) {
                  EXPECT_EQ(s.state->gems, 480);
                  EXPECT_TRUE(s.IsColorOwned(1));
                  s.ResetSave();
              }),
              0u);
    // The reset with no later save: this run starts from a new record.
    EXPECT_EQ(run([](SaveManager& s) { EXPECT_EQ(*s.state, SaveState{}); }), 1u);
    // The run before stored its new record at once, so this one finds a record although nothing
    // was bought or saved in between.
    EXPECT_EQ(run([](SaveManager&) {}), 0u);
}

TEST(SaveManagerRuns, ReloadedSceneMakesALaterInstanceWithTheStoredRecord) {
    TestGame game;
    ASSERT_TRUE(game.load("Test Shop Services"));
    SaveManager* first = SaveManager::Instance.get();
    ASSERT_TRUE(first->BuyColor(4, 5));
    ASSERT_TRUE(game.load("Test Shop Services"));
    SaveManager* second = SaveManager::Instance.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The second instance read the stored text, which already includes the purchase of colour 4.
    // The first must still be alive to be compared, which the persistence of the services entity
    // gives.
    EXPECT_EQ(*second->state, *first->state);
    EXPECT_EQ(game->log().count(kNewSave), 1u);
}

// A stored text that cannot be turned into a record, with a label for the failure output.
struct Unreadable {
    const char* label;
    std::string text;  // stored as a string entry
};

TEST(SaveManagerUnreadable, KeepsTextAsideAndStartsANewRecord) {
    const std::vector<Unreadable> cases = {
        {"not XML", "gems=500"},
        {"empty", ""},
        {"cut short", "<SaveState><gems>12</gems>"},
        {"other root", "<Save><gems>1</gems></Save>"},
        {"field not an integer", "<SaveState><gems>lots</gems></SaveState>"},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.label);
        TestGame game;
        game.settings().setString("save", c.text);
        ASSERT_TRUE(game.load("Test Shop Services"));
        // The old text must be kept unchanged under its own key, since "save" itself is
        // overwritten by the new record.
        EXPECT_EQ(game.settings().getString("save.unreadable", "(none)"), c.text);
        EXPECT_EQ(Helper::Deserialize<SaveState>(game.settings().getString("save", "")),
                  SaveState{});
        EXPECT_EQ(*SaveManager::Instance->state, SaveState{});
        EXPECT_EQ(game->log().count(kNewSave), 1u);
        // The log must also tell where the text went, so at least one line has to name the key.
        bool named = false;
        for (const std::string& line : game->log().lines())
            named = named || line.find("kept under \"save.unreadable\"") != std::string::npos;
        EXPECT_TRUE(named) << "no error line names where the text went";
    }
}

TEST(SaveManagerUnreadable, NeverOverwritesTextKeptEarlier) {
    TestGame game;
    // The first free name is taken: the plain key, then .2, then .3. With two names in use the
    // third text goes to .3.
    game.settings().setString("save.unreadable", "first");
    game.settings().setString("save.unreadable.2", "second");
    game.settings().setString("save", "third");
    ASSERT_TRUE(game.load("Test Shop Services"));
    EXPECT_EQ(game.settings().getString("save.unreadable", ""), "first");
    EXPECT_EQ(game.settings().getString("save.unreadable.2", ""), "second");
    EXPECT_EQ(game.settings().getString("save.unreadable.3", ""), "third");
}

TEST(SaveManagerUnreadable, AnIntegerEntryIsKeptAsItsNumber) {
    TestGame game;
    game.settings().setInt("save", 77);
    ASSERT_TRUE(game.load("Test Shop Services"));
    // The entry has another type than the text expected, yet its value is kept, written out as a
    // decimal string.
    EXPECT_EQ(game.settings().getString("save.unreadable", ""), "77");
    EXPECT_EQ(Helper::Deserialize<SaveState>(game.settings().getString("save", "")), SaveState{});
}

TEST(SaveManagerBindings, QueriesAndResetCanBeBoundToAButton) {
    TestGame game;
    ASSERT_TRUE(game.load("Test Shop Bindings"));
    // Checked first, because the test for a missing key after the click would otherwise pass
    // without any reset.
    ASSERT_TRUE(game.settings().hasKey("save"));
    game.click("ResetButton");
    game.frames(1);
    EXPECT_FALSE(game.settings().hasKey("save")) << "the reset ran after the two queries";
    EXPECT_EQ(game->log().count(kNewSave), 1u);
}

// A store on disk that refuses, as a full or damaged disk would, every write of the keys kept
// aside.
std::shared_ptr<host::SettingsStore> storeThatCannotKeepAside(const std::filesystem::path& dir) {
    std::string error;
    std::shared_ptr<host::SettingsStore> store = host::SettingsStore::open(dir, error);
    EXPECT_NE(store, nullptr) << error;
    sqlite3* raw = nullptr;
    // A second connection to the same database file, used to add the trigger behind the store's
    // back.
    sqlite3_open((dir / "settings.db").c_str(), &raw);
    char* message = nullptr;
    // The trigger aborts the insertion of each key that begins with "save.unreadable", numbered
    // ones included. The key "save" does not match, so ordinary writes still work and the failure
    // is limited to keeping text aside.
    sqlite3_exec(
        raw,
        "CREATE TRIGGER refuse_aside BEFORE INSERT ON settings"
        " WHEN NEW.key LIKE 'save.unreadable%' BEGIN SELECT RAISE(ABORT, 'disk full'); END",
        nullptr, nullptr, &message);
    // SQLite leaves the message null on success. The streamed text is evaluated only when the
    // check fails, so a null is not printed.
    EXPECT_EQ(message, nullptr) << message;
    // The message is allocated by SQLite and must be released with its own function, which accepts
    // null.
    sqlite3_free(message);
    sqlite3_close(raw);
    return store;
}

TEST(SaveManagerUnreadable, TextThatCannotBeKeptAsideIsNeverReplaced) {
    // Declared before the store and the game, so it is destroyed after them and the folder
    // outlasts the open database.
    testing_support::TempFolder folder("shop-store");
    auto store = storeThatCannotKeepAside(folder.path());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->setString("save", "gems=500"));
    TestGame game(store);
    ASSERT_TRUE(game.load("Test Shop Services"));
    SaveManager* save = SaveManager::Instance.get();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(*save->state, SaveState{}) << "the game goes on with a new record";
    EXPECT_FALSE(store->hasKey("save.unreadable"));
    // The purchase succeeds in the live record even though that record may not be stored over the
    // old text.
    EXPECT_TRUE(save->BuyColor(3, 0));
    // An explicit Save has to respect this as well as the one made by a purchase.
    save->Save();
    EXPECT_TRUE(save->IsColorOwned(3)) << "purchases still count for this run";
    EXPECT_EQ(store->getString("save", ""), "gems=500") << "the player's old text is still there";
}

}  // namespace
}  // namespace shop_test
