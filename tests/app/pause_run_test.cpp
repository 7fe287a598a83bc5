// Pause and resume through the headless program's input verbs: the trace shows each, paused
// frames are numbered and counted by --frames, and game time stands still through them.
#include <gtest/gtest.h>

#include <fstream>

#include "support/game_run.hpp"

namespace app_test {
namespace {

using testing_support::GameRun;

TEST(PauseRun, TraceShowsPauseAndResumeAndGameTimeSkipsThePausedFrames) {
    GameRun game;
    const auto script = game.dir() / "pause.txt";
    std::ofstream(script) << "0 axis 0 1\n"
                             "20 pointer down 1 200 520\n"
                             "30 suspend background\n"
                             "59 wake background\n"
                             "69 click ResumeButton\n"
                             "100 back\n"
                             "119 back\n";
    const auto trace = game.run("Level 1", script, 300);
    std::vector<std::pair<int, std::string>> pauses, resumes;
    for (const auto& e : trace.named("pause")) pauses.emplace_back(e["frame"], e["cause"]);
    for (const auto& e : trace.named("resume")) resumes.emplace_back(e["frame"], "");
    EXPECT_EQ(pauses,
              (std::vector<std::pair<int, std::string>>{{30, "background"}, {100, "back"}}));
    EXPECT_EQ(resumes, (std::vector<std::pair<int, std::string>>{{69, ""}, {119, ""}}));
    EXPECT_EQ(trace.snapshot()["frame"], 299);
    // Frames 30..69 and 100..119 stepped nothing: 300 - 40 - 20 frames of 1/60 s.
    EXPECT_NEAR(trace.snapshot()["gameTime"].get<double>(), 240.0 / 60.0, 1e-4);
    EXPECT_TRUE(trace.errors().empty());
    EXPECT_TRUE(trace.named("quit").empty());
}

}  // namespace
}  // namespace app_test
