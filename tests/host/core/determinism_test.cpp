// The real program, run twice on the same replay, writes the same trace byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/game_run.hpp"

namespace host_core_test {
namespace {

namespace fs = std::filesystem;
using testing_support::GameRun;

// Runs the game twice on one replay, each time with its own data folder and trace file, then
// compares the two files as raw bytes. The later checks read the trace of the second run, which
// shows that the replay really reached the goal.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Determinism, TwoRunsOfTheGoalReplayWriteIdenticalTraces) {
    GameRun game;
    testing_support::Trace trace;
    for (const char* tag : {"one", "two"}) {
        testing_support::RunArgs a;
        a.scene = "Level 1";
        a.input = GameRun::replay("level1-goal");
        a.dataDir = game.dir() / (std::string("data-") + tag);  // each run starts from nothing
        a.traceFile = game.dir() / (std::string(tag) + ".jsonl");
        trace = game.run(a);
    }
    const std::string first = readAll(game.dir() / "one.jsonl");
    // A file that can't be opened reads as empty, and two missing traces would compare equal.
    ASSERT_FALSE(first.empty());
    // Compared inside EXPECT_TRUE so a mismatch doesn't print both traces.
    EXPECT_TRUE(first == readAll(game.dir() / "two.jsonl")) << "the traces differ";

    EXPECT_GE(trace.logged("Felicitari"), 1u);
    EXPECT_EQ(trace.snapshot()["scene"], "Level 1");
    const auto* panel = trace.entity("hud/panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)["active"], true);
}

}  // namespace
}  // namespace host_core_test
