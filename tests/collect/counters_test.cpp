// The two process-wide counters and their labels.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "ballgame/engine/ui/ui_components.hpp"
#include "collect/coins_manager.hpp"
#include "collect/scoring_system.hpp"
#include "support/test_game.hpp"

namespace collect_test {
namespace {

using testing_support::TestGame;

// SetUp runs no frame, so a test can still see the labels as the scene holds them and can set the
// counters before any script has updated.
class Counters : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.load("Test Collect Labels")); }
    std::string coinText() { return g.entity("coins").getComponent<host::TextLabel>()->text; }
    std::string scoreText() {
        return g.entity("scoreHolder").getComponent<host::TextLabel>()->text;
    }
    TestGame g;
};

TEST_F(Counters, LabelsShowZeroFromFirstFrame) {
    EXPECT_EQ(coinText(), "authored");
    g.frames(1);
    // The two scripts format differently, with and without a space before the colon, which lets a
    // later test tell which of them wrote a label.
    EXPECT_EQ(coinText(), "Collected : 0");
    EXPECT_EQ(scoreText(), "Collected: 0");
}

TEST_F(Counters, LabelsFollowCountersEveryFrame) {
    g.frames(1);
    game::CoinsManager::AddCoins(15);
    game::ScoringSystem::theScore = 25;
    g.frames(1);
    EXPECT_EQ(coinText(), "Collected : 15");
    EXPECT_EQ(scoreText(), "Collected: 25");
}

TEST_F(Counters, NegativeCoinsAreFlooredOnTheCounterItself) {
    game::CoinsManager::AddCoins(-7);
    EXPECT_EQ(game::CoinsManager::Coins, -7) << "AddCoins applies no floor";
    g.frames(1);
    // The floor is applied during the frame and to the counter, not just to the text: -7 is lost,
    // and later coins count up from 0.
    EXPECT_EQ(game::CoinsManager::Coins, 0);
    EXPECT_EQ(coinText(), "Collected : 0");
    game::ScoringSystem::theScore = -3;  // the score has no floor
    g.frames(1);
    EXPECT_EQ(scoreText(), "Collected: -3");
}

// 2147483647 plus 1 must become -2147483648. Plain signed overflow is undefined in C++, so
// AddCoins has to add in a way that wraps.
TEST_F(Counters, AdditionsWrapInsteadOfOverflowing) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    game::CoinsManager::Coins = kMax;
    game::CoinsManager::AddCoins(1);
    EXPECT_EQ(game::CoinsManager::Coins, std::numeric_limits<int32_t>::min());
    g.frames(1);
    EXPECT_EQ(game::CoinsManager::Coins, 0) << "a wrapped count is below zero and is floored";
}

TEST_F(Counters, ScoreLabelIsLookedUpEveryFrame) {
    g.frames(1);
    // Pointing the score at another label entity takes effect on the next frame.
    auto& score = g.script<game::ScoringSystem>("score");
    // Both scripts now write to the same label in each frame, and the later one wins. The text
    // without the space shows that it was ScoringSystem.
    score.scoreText = &g.entity("coins");
    game::ScoringSystem::theScore = 9;
    g.frames(1);
    EXPECT_EQ(coinText(), "Collected: 9") << "ScoringSystem runs after CoinsManager here";
    score.scoreText = nullptr;
    g.frames(1);  // unset: skipped quietly
}

TEST(CounterRegistry, TraceShowsCountersAndNewGameStartsAtZero) {
    {
        TestGame g;
        game::CoinsManager::Coins = 4;
        game::ScoringSystem::theScore = 6;
        std::map<std::string, int64_t> shown;
        // The registry hands out a reader for each counter rather than a stored number, so read()
        // gives the values set just above.
        for (const auto& [name, read] : g->registry().counters()) shown[name] = read();
        EXPECT_EQ(shown.at("Coins"), 4);
        EXPECT_EQ(shown.at("theScore"), 6);
    }
    // The counters are static and would keep 4 and 6 after the first game ends; making a new game
    // has to clear them, even with no scene loaded.
    TestGame fresh;
    EXPECT_EQ(game::CoinsManager::Coins, 0);
    EXPECT_EQ(game::ScoringSystem::theScore, 0);
}

}  // namespace
}  // namespace collect_test
