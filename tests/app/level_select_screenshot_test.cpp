// The level-select screen rendered offscreen, with level 1 finished and the others locked: a lock
// hides its tile's number entirely, and the finished tile shows its mark and best time.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "ballgame/engine/settings/settings_store.hpp"
#include "shot_image.hpp"
#include "support/temp_folder.hpp"

namespace app_test {
namespace {

namespace fs = std::filesystem;

class LevelSelectShot : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path data = folder_.path() / "data";
        {
            std::string error;
            auto store = host::SettingsStore::open(data, error);
            ASSERT_TRUE(store) << error;
            ASSERT_TRUE(store->setString("best.Level 1", "coins=4 ms=12340"));
        }
        const fs::path png = folder_.path() / "main.png";
        ASSERT_EQ(
            app_test::runGame("--scene Main --frames 3 --width 1280 --height 720 --data-dir " +
                              data.string() + " --screenshot " + png.string() +
                              " --assets " BALLGAME_SOURCE_DIR "/assets"),
            0);
        ASSERT_TRUE(img_.load(png));
        ASSERT_EQ(img_.w, 1280);
        ASSERT_EQ(img_.h, 720);
    }
    template <class Pred>
    int count(int x0, int y0, int x1, int y1, Pred pred) const {
        return img_.count(x0, y0, x1, y1, pred);
    }
    testing_support::TempFolder folder_{"ballgame-select"};
    app_test::Image img_;
};

// Tiles of the first row are 150 x 90 with their centres 180 apart: level 1 at (190, 170).
constexpr int kLeft = 115, kTop = 125, kWidth = 150, kHeight = 90, kStep = 180;

TEST_F(LevelSelectShot, LockedTilesAreAlikeWhateverTheirNumber) {
    // Levels 2 to 6 are locked: any trace of "2", "3", ... through the lock would tell them apart.
    for (int tile = 2; tile <= 5; ++tile) {
        SCOPED_TRACE("tile " + std::to_string(tile + 1));
        const int a = kLeft + (tile - 1) * kStep, b = a + kStep;
        int differing = 0;
        for (int y = kTop; y < kTop + kHeight; ++y)
            differing += std::memcmp(img_.at(a, y), img_.at(b, y), kWidth * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows that differ";
    }
    // And each shows a lock: a light padlock on the dark cover.
    const int lock = count(kLeft + kStep + 50, kTop + 15, kLeft + kStep + 100, kTop + 75,
                           [](const unsigned char* p) { return p[0] > 170 && p[2] > 170; });
    EXPECT_GT(lock, 300);
}

TEST_F(LevelSelectShot, TheFinishedTileShowsItsMarkAndBestTime) {
    // The mark: a green disc across the tile's top right corner.
    const int mark = count(kLeft + kWidth - 24, kTop - 8, kLeft + kWidth + 8, kTop + 24,
                           [](const unsigned char* p) { return p[1] > 150 && p[0] < 110; });
    EXPECT_GT(mark, 200);
    // The best time: yellow text along the tile's bottom.
    const int time =
        count(kLeft + 20, kTop + 62, kLeft + kWidth - 20, kTop + kHeight,
              [](const unsigned char* p) { return p[0] > 200 && p[1] > 180 && p[2] < 120; });
    EXPECT_GT(time, 40);
    // No mark on the locked tile beside it.
    const int none =
        count(kLeft + kStep + kWidth - 24, kTop - 8, kLeft + kStep + kWidth + 8, kTop + 24,
              [](const unsigned char* p) { return p[1] > 150 && p[0] < 110; });
    EXPECT_EQ(none, 0);
}

}  // namespace
}  // namespace app_test
