// A level added as data only: a scene file "Level 31" using the level copies of its own number,
// its route's replay and a tile in a level grid, in a folder of their own. No class is written
// or registered for it, and it plays like the shipped levels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ballgame/engine/base/math.hpp"
#include "host/core/host.hpp"
#include "level/countdown_timer.hpp"
#include "progress/level_unlocked.hpp"
#include "progress/next_level.hpp"
#include "progress/scene_names.hpp"
#include "support/game_run.hpp"
#include "support/test_game.hpp"

namespace levels_test {
namespace {

namespace fs = std::filesystem;
using game::LevelUnlocked;
using game::NextLevel;

fs::path newLevelFolder() {
    return testing_support::sourceDir() / "tests" / "scenes" / "new_level";
}

TEST(NewLevel, ItsReplayCollectsTheCoinsAndReachesTheGoal) {
    testing_support::GameRun run;
    testing_support::RunArgs args;
    args.scene = "Level 31";
    args.input = newLevelFolder() / "level31.txt";
    args.moreScenes = newLevelFolder();
    const testing_support::Trace trace = run.run(args);
    EXPECT_TRUE(trace.errors().empty()) << trace.errors().front();
    EXPECT_EQ(trace.logged("Felicitari"), 1u) << "the goal did not complete the level";
    const auto& snapshot = trace.snapshot();
    EXPECT_EQ(snapshot.value(nlohmann::json::json_pointer("/counters/Coins"), -1), 4);
    const auto* panel = trace.entity("hud/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->value("active", false)) << "no completion panel";
}

class NewLevelInGame : public ::testing::Test {
  protected:
    testing_support::TestGame g{nullptr, {}, nullptr, {newLevelFolder()}};
};

TEST_F(NewLevelInGame, CountsAsALevelAndRunsItsOwnCopies) {
    EXPECT_EQ(game::scenes::levelCount([&](const std::string& s) { return g->hasScene(s); }), 31);
    ASSERT_TRUE(g.load("Level 31"));
    const host::Quat start = g.entity("turner").rotation();
    g.frames(60);
    EXPECT_EQ(g->sceneName(), "Level 31");
    EXPECT_EQ(g.entity("hud/panel").activeSelf(), false);
    EXPECT_LT(std::abs(glm::dot(g.entity("turner").rotation(), start)), 0.9999f)
        << "RotateGround31 did not turn its deck";
    const auto* timer = g.entity("levelHud/timer").getComponent<game::CountDown>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->classInfo()->name, "CountDownTimer31");
    EXPECT_NEAR(timer->secondsLeft(), 98, 1e-3);  // one second of its 99 gone
}

TEST_F(NewLevelInGame, ItsTileOpensOnceLevelThirtyIsDoneAndLoadsIt) {
    ASSERT_TRUE(g.load("Test New Level Grid"));
    LevelUnlocked::level = 30;
    g.frames(1);
    EXPECT_FALSE(g.entity("lock30").activeSelf());
    EXPECT_TRUE(g.entity("lock31").activeSelf());
    LevelUnlocked::level = 31;
    g.frames(1);
    EXPECT_FALSE(g.entity("lock31").activeSelf());
    g.click("Level 31 Button");
    g.frames(1);
    EXPECT_EQ(g->sceneName(), "Level 31");
    EXPECT_EQ(NextLevel::thelevel, 31);
}

}  // namespace
}  // namespace levels_test
