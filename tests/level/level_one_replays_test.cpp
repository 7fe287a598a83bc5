// Level 1 replays through the real program: the trace shows what the player would have seen.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.hpp"

namespace level_test {
namespace {

using testing_support::json;

// A test first calls replay(), which runs the program to the end and stores its trace. The other
// helpers only read that stored trace, so they have nothing to report before the call.
class LevelReplay : public ::testing::Test {
  protected:
    // Runs tests/replays/<name>.txt in Level 1 and keeps the trace.
    void replay(const std::string& name) {
        trace_ = run_.run("Level 1", testing_support::GameRun::replay(name));
    }
    std::vector<json> named(const std::string& event) const { return trace_.named(event); }
    size_t logged(const std::string& text) const { return trace_.logged(text); }
    const json& snapshot() const { return trace_.snapshot(); }
    const json* entity(const std::string& id) const { return trace_.entity(id); }

    testing_support::GameRun run_;
    testing_support::Trace trace_;
};

TEST_F(LevelReplay, GoalIsReached) {
    replay("level1-goal");
    // At least one line is enough, since the message may be logged again before the replay ends.
    // The scene check then shows that reaching the goal has not yet left the level.
    EXPECT_GE(logged("Felicitari"), 1u);
    EXPECT_EQ(snapshot()["scene"], "Level 1");
}

TEST_F(LevelReplay, CoinIsCollected) {
    replay("level1-coin");
    const auto sounds = named("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "coin.wav");
    EXPECT_EQ(snapshot()["counters"]["Coins"], 1);
    // The two counters are separate: this coin raises Coins to 1 and leaves theScore at 0, and the
    // two labels checked below show the same split.
    EXPECT_EQ(snapshot()["counters"]["theScore"], 0);
    EXPECT_EQ(entity("coin1"), nullptr) << "the taken coin is gone";
    EXPECT_NE(entity("coin2"), nullptr);
    ASSERT_NE(entity("levelHud/coins"), nullptr);
    EXPECT_EQ((*entity("levelHud/coins"))["text"], "Collected : 1");
    EXPECT_EQ((*entity("levelHud/score"))["text"], "Collected: 0");
}

TEST_F(LevelReplay, FallIntoHazardBringsBallBackToStart) {
    replay("level1-hazard");
    EXPECT_EQ(named("vibrate").size(), 1u);
    EXPECT_EQ(logged("vibrez"), 1u);
    const json& ball = *entity("ball");
    const json& point = *entity("respawn");
    // Across the ground the ball may drift up to 0.3 from the point. Its height is compared with
    // the ground instead, because it has dropped since it was put back.
    EXPECT_NEAR(ball["position"][0].get<double>(), point["position"][0].get<double>(), 0.3);
    EXPECT_NEAR(ball["position"][1].get<double>(), 0.5, 0.05) << "resting on the ground";
    EXPECT_NEAR(ball["position"][2].get<double>(), point["position"][2].get<double>(), 0.3);
    // The camera came back with it.
    const json& camera = *entity("camera");
    // Measured from the ball's height in the same snapshot, so the tolerance can be tight: a ball
    // at 0.5 puts the camera at 7.0.
    EXPECT_NEAR(camera["position"][1].get<double>(), ball["position"][1].get<double>() + 6.5, 1e-3);
}

}  // namespace
}  // namespace level_test
