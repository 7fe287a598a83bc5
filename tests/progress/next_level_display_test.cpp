// The next-level entity of a finished level: shown when the coin count equals the target.
#include <gtest/gtest.h>

#include "collect/coins_manager.hpp"
#include "progress/level_unlocked.hpp"
#include "progress/next_level.hpp"
#include "support/test_game.hpp"

namespace progress_test {
namespace {

using game::CoinsManager;
using game::LevelUnlocked;
using game::NextLevel;
using testing_support::TestGame;

class NextLevelDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("Test Progress Finish"));  // target 5 coins, max_level 31
        g.frames(1);                                  // begin: coins back to 0
    }
    bool shown() { return g.entity("badge").activeSelf(); }
    void coins(int32_t n) {
        CoinsManager::Coins = n;
        g.frames(1);
    }
    TestGame g;
};

TEST_F(NextLevelDisplay, AJumpOverTheTargetNeverShowsIt) {
    coins(4);
    coins(6);
    coins(9);
    EXPECT_FALSE(shown());
}

TEST_F(NextLevelDisplay, HittingTheTargetShowsItForGood) {
    coins(4);
    EXPECT_FALSE(shown());
    coins(5);
    EXPECT_TRUE(shown());
    coins(6);
    EXPECT_TRUE(shown()) << "nothing hides it again";
}

TEST_F(NextLevelDisplay, OnlyWhileTheUnlockedLevelIsInRange) {
    LevelUnlocked::level = 31;  // max_level: the last level is done
    coins(5);
    EXPECT_FALSE(shown());
    LevelUnlocked::level = 0;
    coins(5);
    EXPECT_FALSE(shown());
    LevelUnlocked::level = 30;
    coins(5);
    EXPECT_TRUE(shown());
}

TEST_F(NextLevelDisplay, MaxLevelOneNeverShowsIt) {
    g.script<NextLevel>("finish").max_level = 1;
    coins(5);
    EXPECT_FALSE(shown());
}

TEST_F(NextLevelDisplay, DestroyedEntityIsSkipped) {
    g->destroy(g.entity("badge"));
    coins(5);  // must not touch the freed entity (the sanitizer run sees it)
    coins(5);
}

}  // namespace
}  // namespace progress_test
