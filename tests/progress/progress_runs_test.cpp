// Progress through the real program: it survives a restart, and a player's path from the menu
// through the level-select screen and Level 1 records it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/game_run.hpp"

namespace progress_test {
namespace {

namespace fs = std::filesystem;
using testing_support::json;
using testing_support::Trace;

class ProgressRun : public ::testing::Test {
  protected:
    // One headless run of the game over the test's data folder, test scenes included.
    Trace run(const std::string& scene, const fs::path& input, int frames) {
        testing_support::RunArgs a;
        a.scene = scene;
        a.input = input;
        a.frames = frames;
        a.testScenes = true;
        return run_.run(a);
    }
    fs::path writeInput(const std::string& text) {
        const fs::path p = run_.dir() / ("input" + std::to_string(++inputs_) + ".txt");
        std::ofstream(p) << text;
        return p;
    }

    testing_support::GameRun run_;
    int inputs_ = 0;
};

TEST_F(ProgressRun, LevelsSurviveARestart) {
    // First run: choose level 1 with a level button, finish it with Next.
    const Trace first =
        run("Test Progress Choose", writeInput("0 click ChooseButton\n2 click NextButton\n"), 5);
    EXPECT_EQ(first.scenes(),
              (std::vector<std::string>{"Test Progress Choose", "Test Progress Finish",
                                        "Test Progress Landing"}));
    EXPECT_EQ(first.snapshot()["settings"]["level"], 2);
    EXPECT_EQ(first.snapshot()["settings"]["thelevel"], 1);

    // Second run: the level-select screen reads both back at its begin.
    const Trace second = run("Main", {}, 3);
    const json& snap = second.snapshot();
    EXPECT_EQ(snap["counters"]["level"], 2);
    EXPECT_EQ(snap["counters"]["thelevel"], 1);
    ASSERT_NE(second.entity("lock2"), nullptr);
    EXPECT_EQ((*second.entity("lock1"))["active"], false);
    EXPECT_EQ((*second.entity("lock2"))["active"], false);
    EXPECT_EQ((*second.entity("lock3"))["active"], true);
}

TEST_F(ProgressRun, FreshDataFolderStartsAtLevelOne) {
    const json snap = run("Main", {}, 3).snapshot();
    EXPECT_EQ(snap["counters"]["level"], 1);
    EXPECT_EQ(snap["counters"]["thelevel"], 0);
    EXPECT_FALSE(snap["settings"].contains("level"));
    EXPECT_FALSE(snap["settings"].contains("thelevel"));
}

TEST_F(ProgressRun, MenuToLevelOneAndOn) {
    const Trace t = run("Menu", testing_support::GameRun::replay("menu-to-level1"), 300);
    const auto loaded = t.scenes();
    ASSERT_GE(loaded.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(loaded.begin(), loaded.begin() + 3),
              (std::vector<std::string>{"Menu", "Main", "Level 1"}));
    EXPECT_GE(t.logged("Felicitari"), 1u) << "the ball reached the goal";
    const json& snap = t.snapshot();
    EXPECT_EQ(snap["settings"]["thelevel"], 1);
    EXPECT_EQ(snap["settings"]["level"], 2);
    EXPECT_EQ(snap["counters"]["level"], 2);
}

}  // namespace
}  // namespace progress_test
