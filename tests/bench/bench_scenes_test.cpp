// The benchmark scenes run through the real program as a benchmark runs them: loaded with
// --scenes, driven by the benchmark input. CI never runs the benchmarks, so this is where a
// broken bench scene, or a layout whose ball starts to collect, fall or finish, shows up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/program_command.hpp"
#include "support/temp_folder.hpp"

namespace bench_test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct BenchRun {
    int coins;
    int frames;  // Bench 40 runs the whole input up to just before its countdown ends
};
void PrintTo(const BenchRun& r, std::ostream* os) {
    *os << r.coins << " coins, " << r.frames << " frames";
}

class BenchScene : public ::testing::TestWithParam<BenchRun> {};

TEST_P(BenchScene, KeepsEveryCoinWhileTheBallCirclesUnderTheInput) {
    const BenchRun p = GetParam();
    const std::string scene = "Bench " + std::to_string(p.coins);
    const fs::path src = BALLGAME_SOURCE_DIR;
    testing_support::TempFolder dir("ballgame-bench");
    const fs::path trace = dir.path() / "trace.jsonl";
    const std::string cmd =
        std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
        testing_support::ballgameCommand() + " --headless --scene \"" + scene + "\" --assets " +
        (src / "assets").string() + " --scenes " + (src / "bench" / "scenes").string() +
        " --input " + (src / "bench" / "bench_input.txt").string() + " --frames " +
        std::to_string(p.frames) + " --data-dir " + dir.path().string() + " --trace " +
        trace.string() + " > " + (dir.path() / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::ifstream in(trace);
    std::string line;
    json snapshot;
    int scenes = 0;
    while (std::getline(in, line)) {
        const json e = json::parse(line);
        const std::string kind = e["event"];
        EXPECT_NE(kind, "error") << e.dump();
        EXPECT_NE(kind, "vibrate") << "the ball fell into a hazard at frame " << e["frame"];
        EXPECT_NE(kind, "log") << e.dump();  // the goal's "Felicitari" among others
        if (kind == "scene") ++scenes;
        if (kind == "snapshot") snapshot = e;
    }
    ASSERT_FALSE(snapshot.is_null()) << cmd;
    EXPECT_EQ(scenes, 1) << "the scene was loaded again";
    EXPECT_EQ(snapshot["scene"], scene);
    EXPECT_EQ(snapshot["counters"]["Coins"], 0);

    int coins = 0;
    const json* ball = nullptr;
    for (const json& e : snapshot["entities"]) {
        if (e["name"] == "Coin") ++coins;
        if (e["name"] == "Ball") ball = &e;
    }
    EXPECT_EQ(coins, p.coins);
    ASSERT_NE(ball, nullptr);
    // It starts on the left of the middle and circles it at about 3.8 m.
    const float x = (*ball)["position"][0], y = (*ball)["position"][1], z = (*ball)["position"][2];
    EXPECT_NEAR(std::hypot(x, z), 3.8, 1.0);
    EXPECT_GT(std::hypot(x + 3.82f, z), 1.0) << "the stick did not move the ball";
    EXPECT_GT(y, 0.3);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BenchScene,
                         ::testing::Values(BenchRun{40, 5900}, BenchRun{400, 600},
                                           BenchRun{4000, 30}),
                         [](const auto& info) { return std::to_string(info.param.coins); });

}  // namespace
}  // namespace bench_test
