// The level select and a level rendered offscreen at a wide phone, an upright phone and the
// desktop window: every tile lands inside the picture in rows that fit its width, and an upright
// level's countdown takes a row of its own under the counters.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ballgame/engine/settings/settings_store.hpp"
#include "shot_image.hpp"
#include "support/temp_folder.hpp"

namespace app_test {

namespace fs = std::filesystem;

struct Shape {
    int width, height;
    float scale;  // pixels per canvas unit
    int columns;  // tiles to a row
    float left;   // canvas x of the first tile's left edge
};
constexpr Shape kShapes[] = {
    {2400, 1080, 1.5f, 6, 275},  // canvas 1600 x 720
    {1080, 2400, 1.5f, 4, 15},   // canvas 720 x 1600
    {1280, 720, 1.0f, 6, 115},
};

class ScreenShapesShot : public ::testing::Test {
  protected:
    void shoot(const std::string& scene, const Shape& s) {
        const fs::path png = folder_.path() / "shot.png";
        fs::remove(png);
        ASSERT_EQ(app_test::runGame(
                      "--scene \"" + scene + "\" --frames 3 --width " + std::to_string(s.width) +
                      " --height " + std::to_string(s.height) + " --data-dir " + data().string() +
                      " --screenshot " + png.string() + " --assets " BALLGAME_SOURCE_DIR "/assets"),
                  0);
        ASSERT_TRUE(img_.load(png));
        ASSERT_EQ(img_.w, s.width);
        ASSERT_EQ(img_.h, s.height);
    }
    fs::path data() const { return folder_.path() / "data"; }
    const unsigned char* at(const Shape& s, float x, float y) const {
        return img_.at(static_cast<int>(x * s.scale), static_cast<int>(y * s.scale));
    }
    testing_support::TempFolder folder_{"ballgame-shapes"};
    app_test::Image img_;
};

TEST_F(ScreenShapesShot, EveryTileOfTheLevelSelectIsInsideThePicture) {
    {
        std::string error;
        auto store = host::SettingsStore::open(data(), error);
        ASSERT_TRUE(store) << error;
    }
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        shoot("Main", s);
        for (int tile = 0; tile < 30; ++tile) {
            SCOPED_TRACE("tile " + std::to_string(tile + 1));
            // Tiles are 150 x 90, 180 apart across and 114 down, the first row's top at 125.
            const float x = s.left + static_cast<float>(tile % s.columns) * 180 + 14;
            const float y = 125 + static_cast<float>(tile / s.columns) * 114 + 45;
            ASSERT_LT((y + 45) * s.scale, static_cast<float>(s.height));
            const unsigned char* p = at(s, x, y);
            if (tile == 0) {
                EXPECT_TRUE(p[2] > 150 && p[0] < 100) << "level 1 is open: blue";
            } else {
                EXPECT_TRUE(p[0] < 40 && p[1] < 40 && p[2] < 50) << "locked: the dark cover";
            }
            // Left of the first column lies the background.
            if (tile % s.columns == 0) {
                const unsigned char* q = at(s, x - 30, y);
                EXPECT_TRUE(q[0] > 50 && q[2] > 100 && q[2] < 180) << "background";
            }
        }
    }
}

TEST_F(ScreenShapesShot, AnUprightLevelGivesTheCountdownARowOfItsOwn) {
    // White text of the countdown in its row: at the top while wide, in the third row upright.
    const auto whiteIn = [&](const Shape& s, float y0, float y1) {
        return img_.count(static_cast<int>(250 * s.scale), static_cast<int>(y0 * s.scale),
                          static_cast<int>(static_cast<float>(s.width) - 250 * s.scale),
                          static_cast<int>(y1 * s.scale), [](const unsigned char* p) {
                              return p[0] > 235 && p[1] > 235 && p[2] > 235;
                          });
    };
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        shoot("Level 1", s);
        const bool upright = s.height > s.width;
        EXPECT_EQ(whiteIn(s, 175, 225) > 50, upright);
        EXPECT_EQ(whiteIn(s, 25, 75) > 50, !upright);
    }
}

}  // namespace app_test
