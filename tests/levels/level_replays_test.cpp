// Each level's replay through the real program, headless: the player collects every coin of the
// level and then reaches the goal, in a share of the countdown that grows with the level, and
// nothing goes wrong on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lib/input_script.hpp"
#include "levels/scene_files.hpp"
#include "progress/next_level.hpp"
#include "support/game_run.hpp"
#include "support/program_command.hpp"
#include "support/temp_folder.hpp"
#include "support/test_game.hpp"

namespace levels_test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The share of the countdown a good run takes, by level: short first levels, then longer routes.
struct Band {
    // Both ends belong to the band.
    int first, last;
    // Fractions of the countdown, both ends allowed: 0.25 is a quarter of it.
    double low, high;
};
// Level ranges follow on without gaps, but the shares of the first three bands overlap: a run
// taking 0.22 passes for level 5 and for level 6 alike.
constexpr Band kBands[] = {
    {1, 5, 0.0, 0.25}, {6, 10, 0.20, 0.35}, {11, 20, 0.30, 0.50}, {21, 30, 0.50, 0.80}};

// The first band holding the level wins, so level 10 gets 0.20 to 0.35. A level outside every band
// is held to the first one.
const Band& bandOf(int level) {
    for (const Band& b : kBands)
        if (level >= b.first && level <= b.last) return b;
    return kBands[0];
}

// Pads to match the replay file names: 7 gives "07", while 12 stays "12".
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Two separate games are involved. coinTarget() loads the scene inside the test process to learn
// what to expect, while run() starts the real program as a child process and reads its trace back
// into trace_. The test then compares the two.
class EveryLevelReplay : public ::testing::TestWithParam<int> {
  protected:
    int level() const { return GetParam(); }
    std::string scene() const { return levels_test::levelName(level()); }

    // The hud's coin target, as the scene sets it.
    int32_t coinTarget() {
        testing_support::TestGame g;
        if (!g.load(scene())) return -1;
        host::Entity* hud = g->findBySceneId("hud");
        // A missing hud or component is recorded as a failure here and returned as -1, which the
        // caller's check for a non-negative target turns into a stop.
        auto* progress = hud ? hud->getComponent<game::NextLevel>() : nullptr;
        EXPECT_NE(progress, nullptr) << scene() << " has no NextLevel on the entity 'hud'";
        return progress ? progress->Coins_To_Unlocked : -1;
    }

    // Runs the replay to 30 frames past its last input; false when it could not run.
    bool run(const fs::path& replay) {
        // Loaded here just for its last frame, which sets how long the program runs: a last input
        // at frame 900 gives 930 frames. The program reads the same file itself.
        app::InputScript input;
        std::string error;
        if (!input.load(replay.string(), error)) {
            ADD_FAILURE() << error;
            return false;
        }
        const fs::path trace = dir_ / "trace.jsonl";
        const std::string src = BALLGAME_SOURCE_DIR;
        // The SDL drivers named here need no display or sound device. Trace, saved data and output
        // all go to this test's own temporary folder, so runs do not mix.
        const std::string cmd =
            std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
            testing_support::ballgameCommand() + " --headless --scene \"" + scene() +
            "\" --assets " + src + "/assets --input " + replay.string() + " --frames " +
            std::to_string(input.lastFrame + 30) + " --trace " + trace.string() + " --data-dir " +
            (dir_ / "data").string() + " > " + (dir_ / "out.txt").string() + " 2>&1";
        // Any non-zero status counts as failure, and the captured output is copied into the
        // message because the folder goes away with the test.
        if (std::system(cmd.c_str()) != 0) {
            std::ifstream out(dir_ / "out.txt");
            ADD_FAILURE() << cmd << " failed:\n" << out.rdbuf();
            return false;
        }
        // The trace holds one JSON value per line. A malformed line makes parse throw, which fails
        // the test.
        std::ifstream in(trace);
        std::string line;
        while (std::getline(in, line)) trace_.events.push_back(json::parse(line));
        if (trace_.snapshot().empty()) {
            ADD_FAILURE() << "the trace does not end with a snapshot";
            return false;
        }
        return true;
    }

    // Must stay declared before dir_, which is initialised from it. The folder has to outlive
    // run(), as the trace and output are read from it.
    testing_support::TempFolder folder_{"ballgame-levels"};
    const fs::path dir_ = folder_.path();
    testing_support::Trace trace_;
};

TEST_P(EveryLevelReplay, CollectsEveryCoinAndReachesTheGoalInTime) {
    const fs::path replay = testing_support::sourceDir() / "tests" / "replays" /
                            ("level" + twoDigits(level()) + ".txt");
    ASSERT_TRUE(fs::exists(replay)) << "no replay " << replay;
    const int32_t target = coinTarget();
    ASSERT_GE(target, 0);
    ASSERT_TRUE(run(replay));

    // -1 means not reached yet. Only the first message sets the frame, so a later repeat cannot
    // lengthen the measured time. Errors are all reported without ending the loop.
    int64_t goalFrame = -1;
    for (const json& e : trace_.events) {
        if (e["event"] == "error") ADD_FAILURE() << "frame " << e["frame"] << ": " << e["text"];
        if (e["event"] == "log" && e["text"] == "Felicitari" && goalFrame < 0)
            goalFrame = e["frame"].get<int64_t>();
    }
    ASSERT_GE(goalFrame, 0) << "the goal was never reached (no Felicitari)";
    const Band& band = bandOf(level());
    // The cast keeps the fraction: integer division would give 0 for any goal before the
    // countdown's end. A share of 0.28 passes for level 7, whose band is 0.20 to 0.35.
    const double share = static_cast<double>(goalFrame) / levels_test::kCountdownFrames;
    EXPECT_TRUE(share >= band.low && share <= band.high)
        << "the goal at frame " << goalFrame << " takes " << share * 100
        << "% of the countdown; levels " << band.first << "-" << band.last << " take "
        << band.low * 100 << "-" << band.high * 100 << "%";

    // Looked up with defaults: a snapshot that lacks a part fails here, never crashes.
    const json& snapshot = trace_.snapshot();
    EXPECT_EQ(snapshot.value("scene", ""), scene());
    // The default of -1 can never equal the target, which was checked above to be at least 0.
    EXPECT_EQ(snapshot.value(json::json_pointer("/counters/Coins"), -1), target)
        << "coins at the end against the target";
    const json* panel = trace_.entity("hud/panel");
    ASSERT_NE(panel, nullptr) << "no hud/panel in the snapshot";
    EXPECT_EQ(panel->value("active", false), true) << "the completion panel is not showing";
    const json* badge = trace_.entity("CoinTargetBadge", true);
    ASSERT_NE(badge, nullptr) << "no CoinTargetBadge in the snapshot";
    EXPECT_EQ(badge->value("active", false), true) << "the coin target badge is not showing";
}

// Range leaves out its end, hence the added 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelReplay,
                         ::testing::Range(1, levels_test::levelCount() + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace levels_test
