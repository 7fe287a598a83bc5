// The completion panel of the level HUD: its badge and its three ways out.
#include <gtest/gtest.h>

#include "collect/coins_manager.hpp"
#include "progress/level_unlocked.hpp"
#include "progress/next_level.hpp"
#include "progress_test_support.hpp"
#include "support/test_game.hpp"

namespace progress_test {
namespace {

using game::CoinsManager;
using game::LevelUnlocked;
using game::NextLevel;
using testing_support::TestGame;

// Opens the level HUD's completion panel by hand, then drives its badge and buttons and reads the
// outcome from the entities, the settings and the scene name. The fixture starts each test at
// level 4, so an unlock shows up as 5. A frame is run after each click or coin change before the
// result is checked. The HudDefaults tests build their own game on a scene that keeps the HUD's
// default values.
class HudPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        g.settings().setInt("thelevel", 4);        // read by the HUD's begin
        ASSERT_TRUE(g.load("Test Progress Hud"));  // coinsToUnlock 3, nextScene Landing
        g.frames(1);
        // Only the static is set, not the "level" setting, so a test can tell from that key
        // whether a button stored an unlock.
        LevelUnlocked::level = 4;               // as the level-select screen left it
        g.entity("hud/panel").setActive(true);  // as the goal does
    }
    TestGame g;
};

TEST_F(HudPanel, BadgeWaitsForTheLevelsTarget) {
    g.frames(1);
    EXPECT_FALSE(g.entity("hud/badge").activeSelf());
    // Exactly the target of 3, so reaching it must be enough without exceeding it.
    CoinsManager::Coins = 3;
    g.frames(1);
    EXPECT_TRUE(g.entity("hud/badge").activeSelf());
}

TEST_F(HudPanel, NextUnlocksThenOpensTheNextScene) {
    g.click("NextButton");
    g.frames(1);
    EXPECT_EQ(LevelUnlocked::level, 5);
    EXPECT_EQ(g.settings().getInt("level", -1), 5);
    EXPECT_EQ(g->sceneName(), "Test Progress Landing");
}

TEST_F(HudPanel, MenuUnlocksThenOpensTheMenu) {
    g.click("MenuButton");
    g.frames(1);
    EXPECT_EQ(g.settings().getInt("level", -1), 5);
    EXPECT_EQ(g->sceneName(), "Menu");
}

TEST_F(HudPanel, RetryOpensTheLevelAgainAndUnlocksNothing) {
    g.click("RetryButton");
    g.frames(1);
    EXPECT_EQ(LevelUnlocked::level, 4);
    // The key must be absent, not merely 4: Retry writes no progress at all.
    EXPECT_FALSE(g.settings().hasKey("level"));
    EXPECT_EQ(g->sceneName(), "Test Progress Hud");
    EXPECT_FALSE(g.entity("hud/panel").activeSelf()) << "a fresh start of the level";
}

TEST(HudDefaults, TargetZeroShowsAtTheFirstFrameOfALevel) {
    TestGame g;
    // A target of 0 is met by this count and equally by a count of 0.
    CoinsManager::Coins = 3;                            // left over from an earlier level
    ASSERT_TRUE(g.load("Test Progress Hud Defaults"));  // the HUD's default target is 0
    g.frames(1);
    auto& hud = g.script<NextLevel>("hud");
    EXPECT_EQ(hud.Coins_To_Unlocked, 0);
    EXPECT_EQ(hud.max_level, 31);
    // activeSelf reads the badge's own flag, so it can be true while the closed panel around it
    // keeps it off the screen.
    EXPECT_TRUE(g.entity("hud/badge").activeSelf());
    EXPECT_FALSE(g.entity("hud/panel").activeSelf()) << "shown inside the panel, once it opens";
}

TEST(HudDefaults, PlainInstanceGoesToLevelTwo) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Progress Hud Defaults"));
    g.frames(1);
    g.entity("hud/panel").setActive(true);
    g.click("NextButton");
    g.frames(1);
    // Unlike in HudPanel, no level number is stored beforehand, and Next still asks for Level 2.
    EXPECT_TRUE(progress_test::loadRequested(g, "Level 2"));
}

}  // namespace
}  // namespace progress_test
