// The unlock step and the chosen level: when a level gets unlocked, what is stored, and in which
// order the store and the scene request happen.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "collect/coins_manager.hpp"
#include "progress/level_unlocked.hpp"
#include "progress/next_level.hpp"
#include "progress/unlock_then_load.hpp"
#include "support/test_game.hpp"

namespace progress_test {
namespace {

using game::LevelUnlocked;
using game::NextLevel;
using testing_support::TestGame;

// Checks the rule that a finished level's button opens one more level only when the level last
// chosen equals the highest one open. Both numbers live twice, as the statics LevelUnlocked::level
// and NextLevel::thelevel and as the store entries "level" and "thelevel", and the tests compare
// the two sides. A scene's scripts read the store into the statics when they begin, so tests
// either fill the store before loading or set the statics after the first frame. One test calls
// unlockThenLoad directly to see the order of storing and scene request, and the last uses the
// static functions without a button.
struct UnlockCase {
    const char* name;
    int32_t level;   // unlocked level when the button is pressed
    int32_t chosen;  // level last chosen with a level button
    const char* button;
    int32_t wantLevel;
    std::optional<int32_t> wantStored;  // "level" afterwards; nullopt: never written
    const char* wantScene;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockRules : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockRules, ButtonOfAFinishedLevel) {
    const UnlockCase& c = GetParam();
    TestGame g;
    ASSERT_TRUE(g.load("Test Progress Finish"));
    g.frames(1);  // the begins have read the (empty) store
    // Set in memory only, so any "level" entry afterwards was written by the button.
    LevelUnlocked::level = c.level;
    // Has to follow the first frame: the begins load the statics from the store, so values set
    // earlier could be replaced.
    NextLevel::thelevel = c.chosen;
    g.click(c.button);
    g.frames(1);
    EXPECT_EQ(LevelUnlocked::level, c.wantLevel);
    if (c.wantStored) {
        // The default of -1 matches no expected level, so a missing entry fails here instead of
        // passing as a stored value.
        EXPECT_EQ(g.settings().getInt("level", -1), *c.wantStored);
    } else {
        EXPECT_FALSE(g.settings().hasKey("level"));
    }
    EXPECT_EQ(NextLevel::thelevel, c.chosen) << "no button of a finished level changes it";
    EXPECT_FALSE(g.settings().hasKey("thelevel"));
    // For ResetButton this is the scene already loaded, so the line cannot tell staying there from
    // loading it again.
    EXPECT_EQ(g->sceneName(), c.wantScene);
}

// Chosen 3 with 3 open gives 4 and stores it. Chosen 2 with 5 open is a replay and changes
// nothing, and chosen 7 with 2 open does not unlock either, so the test is equality and not "at
// least". Chosen 0 never equals the starting level 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockRules,
    ::testing::Values(
        UnlockCase{"ChosenIsHighestOpen", 3, 3, "NextButton", 4, 4, "Test Progress Landing"},
        UnlockCase{"ReplayOfAnEarlierLevel", 5, 2, "MenuButton", 5, std::nullopt, "Menu"},
        UnlockCase{"ChosenAboveUnlocked", 2, 7, "NextButton", 2, std::nullopt,
                   "Test Progress Landing"},
        UnlockCase{"NothingChosenYet", 1, 0, "NextButton", 1, std::nullopt,
                   "Test Progress Landing"},
        UnlockCase{"AddLevelUnlocksThenOpensSelect", 2, 2, "AddLevelButton", 3, 3, "Main"},
        UnlockCase{"ResetGoesBackToOne", 7, 3, "ResetButton", 1, 1, "Test Progress Finish"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnlockStep, OneChosenLevelUnlocksOnlyOneMore) {
    TestGame g;
    g.settings().setInt("level", 3);
    g.settings().setInt("thelevel", 3);
    ASSERT_TRUE(g.load("Test Progress Finish"));
    g.frames(1);
    ASSERT_EQ(LevelUnlocked::level, 3);
    ASSERT_EQ(NextLevel::thelevel, 3);
    // Two presses before the scene goes: the second finds level 4 against chosen 3.
    g.click("NextButton");
    // No frame runs between the two clicks, so the finished level's scene is still there for the
    // second one. Level 4 no longer equals chosen 3, so the result is 4 and not 5, but the second
    // button's scene request still counts.
    g.click("MenuButton");
    g.frames(1);
    EXPECT_EQ(LevelUnlocked::level, 4);
    EXPECT_EQ(g.settings().getInt("level", -1), 4);
    EXPECT_EQ(g->sceneName(), "Menu") << "the last request wins";
}

TEST(UnlockStep, FirstStartStoresNothingAndKeepsStartValues) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Progress Finish"));
    g.frames(2);
    EXPECT_EQ(LevelUnlocked::level, 1);
    EXPECT_EQ(NextLevel::thelevel, 0);
    g.click("NextButton");
    g.frames(1);
    EXPECT_EQ(LevelUnlocked::level, 1);
    EXPECT_TRUE(g.settings().entries().empty()) << "reads with a default write nothing";
}

// After the reset, chosen 4 no longer matches open level 1, so the buttons of a finished level
// unlock nothing until level 1 is chosen again.
TEST(UnlockStep, ResetKeepsTheChosenLevel) {
    TestGame g;
    g.settings().setInt("level", 9);
    g.settings().setInt("thelevel", 4);
    ASSERT_TRUE(g.load("Test Progress Finish"));
    g.frames(1);
    g.click("ResetButton");
    g.frames(1);
    EXPECT_EQ(LevelUnlocked::level, 1);
    EXPECT_EQ(g.settings().getInt("level", -1), 1);
    EXPECT_EQ(NextLevel::thelevel, 4);
    EXPECT_EQ(g.settings().getInt("thelevel", -1), 4);
}

TEST(UnlockStep, StoreHoldsTheUnlockWhenTheSceneIsAskedFor) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Progress Finish"));
    g.frames(1);
    LevelUnlocked::level = 6;
    NextLevel::thelevel = 6;
    std::string asked;
    // Both start at 0, so a callback that is never called fails the checks for 7 below.
    int32_t staticThen = 0, storedThen = 0;
    // The callback takes the place of the scene loader and reads both values at the moment of the
    // request. Chosen 6 equals open 6, so it must already see 7 in the static and in the store; a
    // request made before the unlock would show 6 and -1.
    game::unlockThenLoad(g.host(), "Somewhere", [&](const std::string& scene) {
        asked = scene;
        staticThen = LevelUnlocked::level;
        storedThen = g.settings().getInt("level", -1);
    });
    EXPECT_EQ(asked, "Somewhere");
    EXPECT_EQ(staticThen, 7);
    EXPECT_EQ(storedThen, 7);
}

// The step from 30 to 31 is taken and stored like any other.
TEST(UnlockStep, UncappedPastTheLastLevel) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Progress Finish"));
    g.frames(1);
    LevelUnlocked::level = 30;
    NextLevel::thelevel = 30;
    g.click("NextButton");
    g.frames(1);
    EXPECT_EQ(LevelUnlocked::level, 31);
    EXPECT_EQ(g.settings().getInt("level", -1), 31);
}

TEST(ChosenLevel, LevelButtonStoresItThenOpensItsScene) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Progress Choose"));
    g.frames(1);
    g.click("ChooseButton");
    g.frames(1);
    EXPECT_EQ(NextLevel::thelevel, 1);
    EXPECT_EQ(g.settings().getInt("thelevel", -1), 1);
    // Choosing a level only records the choice; the unlocked level is not written.
    EXPECT_FALSE(g.settings().hasKey("level"));
    EXPECT_EQ(g->sceneName(), "Test Progress Finish");
    g.frames(1);
    EXPECT_EQ(NextLevel::thelevel, 1) << "the next scene's begin reads it back";
}

TEST(ChosenLevel, BeginClearsCoinsThenReadsTheStore) {
    TestGame g;
    g.settings().setInt("thelevel", 12);
    // Coins is a static and outlives a scene, so without the clearing at begin a count of 40 would
    // carry over into the next level.
    game::CoinsManager::Coins = 40;
    ASSERT_TRUE(g.load("Test Progress Finish"));
    g.frames(1);
    EXPECT_EQ(game::CoinsManager::Coins, 0);
    EXPECT_EQ(NextLevel::thelevel, 12);
}

TEST(StaticForms, WriteThroughTheRunningGame) {
    TestGame g;
    // The static functions have no script object to reach the store through, so they throw until a
    // progress script has provided the game. In a shared process this also needs the game of an
    // earlier test to be forgotten.
    EXPECT_THROW(NextLevel::the_level(2), std::logic_error) << "no progress script ran yet";
    EXPECT_THROW(LevelUnlocked::Next_Level(), std::logic_error);
    ASSERT_TRUE(g.load("Test Progress Finish"));
    // Works right after load, with no frame run in between.
    NextLevel::the_level(2);
    EXPECT_EQ(g.settings().getInt("thelevel", -1), 2);
    LevelUnlocked::level = 2;
    LevelUnlocked::Next_Level();
    EXPECT_EQ(LevelUnlocked::level, 3);
    EXPECT_EQ(g.settings().getInt("level", -1), 3);
}

}  // namespace
}  // namespace progress_test
