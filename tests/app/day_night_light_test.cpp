// Every level with a day-night cycle stays readable through it: rendered small at moments from
// its brightest (the cycle's start) to its darkest (half a cycle on), the play area's mean grey
// never falls below 0.6 of the brightest moment's, nor below 0.08. The play area is the middle
// half of the picture below the HUD, between the joystick and the jump button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "levels/scene_files.hpp"
#include "scenery/demo_time_of_day.hpp"
#include "shot_image.hpp"
#include "support/temp_folder.hpp"
#include "support/test_game.hpp"

namespace app_test {
namespace {

namespace fs = std::filesystem;

constexpr int kShotWidth = 256, kShotHeight = 144;
constexpr int kFrames = 8;

struct Cycle {
    int level;
    float seconds;
};

// The levels whose scene runs a day-night cycle, with the cycle's length.
std::vector<Cycle> dayNightLevels() {
    std::vector<Cycle> out;
    testing_support::TestGame g;
    for (int n = 1; n <= levels_test::levelCount(); ++n) {
        if (!g.load(levels_test::levelName(n))) {
            ADD_FAILURE() << levels_test::levelName(n) << " does not load";
            continue;
        }
        if (auto* cycle = g->findObjectOfType<game::DemoTimeOfDay>())
            out.push_back({n, cycle->cycleDuration});
    }
    return out;
}

// Mean grey (0..1) of the play area of level `n` rendered at `seconds` of game time.
double playAreaGrey(const fs::path& folder, int n, float seconds) {
    const fs::path input = folder / "input.txt";
    const fs::path png = folder / "shot.png";
    // Game time is the frames' steps added up: the last frame shows the moment asked for.
    std::ofstream(input) << "0 dt " << std::max(seconds, 0.01f) / kFrames << "\n";
    const std::string args =
        "--scene \"" + levels_test::levelName(n) + "\" --frames " + std::to_string(kFrames) +
        " --input " + input.string() + " --width " + std::to_string(kShotWidth) + " --height " +
        std::to_string(kShotHeight) + " --data-dir " + (folder / "data").string() +
        " --screenshot " + png.string() + " --assets " BALLGAME_SOURCE_DIR "/assets";
    EXPECT_EQ(app_test::runGame(args), 0) << args;
    app_test::Image img;
    if (!img.load(png)) return -1;
    double sum = 0;
    int count = 0;
    for (int y = kShotHeight / 5; y < kShotHeight; ++y)
        for (int x = kShotWidth / 4; x < kShotWidth * 3 / 4; ++x, ++count) {
            const unsigned char* p = img.at(x, y);
            sum += (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255;
        }
    return sum / count;
}

TEST(DayNightLevels, StayReadableAtEveryMomentOfTheCycle) {
    const std::vector<Cycle> levels = dayNightLevels();
    ASSERT_FALSE(levels.empty()) << "no level runs a day-night cycle";
    testing_support::TempFolder folder{"ballgame-daynight"};
    for (const Cycle& c : levels) {
        SCOPED_TRACE(levels_test::levelName(c.level));
        // Brightest at the start, darkest half a cycle on; the way back is the same light.
        std::vector<double> grey;
        const std::vector<int> eighths = {0, 2, 3, 4};
        for (int k : eighths)
            grey.push_back(playAreaGrey(folder.path(), c.level, c.seconds * k / 8));
        const double brightest = *std::max_element(grey.begin(), grey.end());
        for (size_t k = 0; k < grey.size(); ++k) {
            const std::string when = std::to_string(eighths[k]) + "/8 of the " +
                                     std::to_string(static_cast<int>(c.seconds)) + " s cycle";
            EXPECT_GE(grey[k], 0.08) << "too dark to read at " << when;
            EXPECT_GE(grey[k], 0.6 * brightest)
                << "at " << when << " the play area is " << grey[k] << " grey against " << brightest
                << " at its brightest";
        }
    }
}

}  // namespace
}  // namespace app_test
