// With `--gl auto` where only ES exists, the desktop window is made, thrown away, and its
// focus-lost event stays queued: the game's window must not take it for its own, or a level
// opened directly starts paused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shot_image.hpp"
#include "support/temp_folder.hpp"

namespace app_test {
namespace {

using json = nlohmann::json;

struct Opened {
    const char* name;
    const char* options;
};

class DiscardedWindow : public ::testing::TestWithParam<Opened> {};

TEST_P(DiscardedWindow, LevelOpenedDirectlyRunsUnpaused) {
    testing_support::TempFolder folder("ballgame-discarded");
    const auto trace = folder.path() / "trace.jsonl";
    const auto log = folder.path() / "out.txt";
    const std::string args = "--scene \"Level 1\" --frames 20 --assets " BALLGAME_SOURCE_DIR
                             "/assets --data-dir \"" +
                             (folder.path() / "data").string() + "\" --trace \"" + trace.string() +
                             "\" " + GetParam().options;
    ASSERT_EQ(app_test::runGame(args, log.string()), 0) << args;
    std::ifstream in(trace);
    std::vector<std::string> pauses;
    json snapshot;
    for (std::string line; std::getline(in, line);) {
        const json e = json::parse(line);
        if (e["event"] == "pause") pauses.push_back(e["cause"]);
        if (e["event"] == "snapshot") snapshot = e;
    }
    EXPECT_TRUE(pauses.empty()) << "paused by: " << pauses.front();
    ASSERT_TRUE(snapshot.contains("gameTime")) << "no snapshot";
    EXPECT_GT(snapshot["gameTime"].get<double>(), 0.0) << "game time stood still";
}

INSTANTIATE_TEST_SUITE_P(Apis, DiscardedWindow,
                         ::testing::Values(Opened{"AutoAfterADiscardedDesktopWindow",
                                                  "--gl auto --discard-desktop-gl"},
                                           Opened{"Es", "--gl es"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_test
