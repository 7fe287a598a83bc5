// The first level rendered offscreen: pixels that prove the ball, the ground, the joystick and a
// label are drawn (not a golden image, which any driver change would break).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "ballgame/engine/settings/settings_store.hpp"
#include "host/render/render_scale.hpp"
#include "shot_image.hpp"
#include "support/temp_folder.hpp"

namespace app_test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Api {
    const char* name;
    const char* option;
    bool es;
    friend void PrintTo(const Api& a, std::ostream* os) { *os << a.name; }
};

// The same checks on each OpenGL the game can ask for.
class Screenshot : public ::testing::TestWithParam<Api> {
  protected:
    void SetUp() override { shoot(img_, 1280, 720); }

    // Level 1 after 10 frames, in a window of w x h pixels.
    void shoot(app_test::Image& img, int w, int h, const std::string& extra = "") {
        const fs::path png = folder_.path() / ("level1-" + std::to_string(w) + "-" +
                                               std::to_string(++shots_) + ".png");
        const fs::path log = folder_.path() / "log.txt";
        ASSERT_EQ(
            app_test::runGame("--scene \"Level 1\" --frames 10 --width " + std::to_string(w) +
                                  " --height " + std::to_string(h) + " --data-dir " +
                                  (folder_.path() / "data").string() + " --screenshot " +
                                  png.string() + " --assets " + BALLGAME_SOURCE_DIR "/assets " +
                                  GetParam().option + " " + extra,
                              log.string()),
            0)
            << readAll(log);
        const std::string output = readAll(log);
        EXPECT_NE(output.find("graphics: "), std::string::npos) << output;
        EXPECT_EQ(output.find("graphics: OpenGL ES") != std::string::npos, GetParam().es) << output;
        ASSERT_TRUE(img.load(png));
        ASSERT_EQ(img.w, w);
        ASSERT_EQ(img.h, h);
    }

    template <class Pred>
    static int count(const app_test::Image& img, int x0, int y0, int x1, int y1, Pred pred) {
        return img.count(x0, y0, x1, y1, pred);
    }
    template <class Pred>
    int count(int x0, int y0, int x1, int y1, Pred pred) const {
        return count(img_, x0, y0, x1, y1, pred);
    }
    static bool ballColoured(const unsigned char* p) {
        return p[0] > 150 && p[1] < 110 && p[2] > 110;
    }
    static bool white(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
    testing_support::TempFolder folder_{"ballgame-shot"};
    app_test::Image img_;
    int shots_ = 0;
};

TEST_P(Screenshot, ShowsBallGroundJoystickAndLabel) {
    ASSERT_EQ(img_.w, 1280);
    ASSERT_EQ(img_.h, 720);
    // The ball's material is magenta; nothing else in the level is.
    const int ball = count(0, 0, img_.w, img_.h, ballColoured);
    EXPECT_GT(ball, 200) << "no ball-coloured pixels";
    // The ground is green and fills much of the lower half.
    const int ground = count(0, img_.h / 2, img_.w, img_.h, [](const unsigned char* p) {
        return p[1] > p[0] + 20 && p[1] > p[2] + 20;
    });
    EXPECT_GT(ground, img_.w * img_.h / 10);
    // The joystick's rim is a white ring around its rest centre (200, 520) with radius 90.
    const int rim = count(105, 515, 115, 525, white);
    EXPECT_GT(rim, 5);
    // The jump button's caption is dark text on the light button, centred at (1110, 550).
    const int text = count(1040, 530, 1180, 570, [](const unsigned char* p) {
        return p[0] < 90 && p[1] < 90 && p[2] < 110;
    });
    EXPECT_GT(text, 40);
    // And nowhere outside the caption's line inside the button.
    const int belowText = count(1070, 600, 1150, 620, [](const unsigned char* p) {
        return p[0] < 90 && p[1] < 90 && p[2] < 110;
    });
    EXPECT_EQ(belowText, 0);
}

// Held upright, the controls keep their size in pixels at their corners, and the ball is framed
// as it is held sideways: as wide across as it was high.
TEST_P(Screenshot, UprightKeepsTheControlsSizeAndTheBallsFraming) {
    app_test::Image upright;
    shoot(upright, 720, 1280);
    // The joystick's rim: radius 90 around (200, 1280 - 200).
    EXPECT_GT(count(upright, 105, 1075, 115, 1085, white), 5);
    EXPECT_EQ(count(upright, 60, 1075, 100, 1085, white), 0);
    const int sideways = count(0, 0, img_.w, img_.h, ballColoured);
    const int ball = count(upright, 0, 0, upright.w, upright.h, ballColoured);
    EXPECT_GT(ball, sideways * 8 / 10);
    EXPECT_LT(ball, sideways * 12 / 10);
    EXPECT_GT(count(upright, 260, 0, 460, upright.h, ballColoured), ball * 9 / 10)
        << "the ball is off centre";
}

TEST_P(Screenshot, HudShowsIconsBesideOutlinedCountersAndTheLevelsName) {
    auto gold = [](const unsigned char* p) { return p[0] > 220 && p[1] > 160 && p[2] < 90; };
    auto cyan = [](const unsigned char* p) { return p[0] < 140 && p[1] > 200 && p[2] > 220; };
    auto dark = [](const unsigned char* p) { return p[0] + p[1] + p[2] < 120; };
    // The coin icon, 48 across at (30, 28), left of the coin counter; the gem icon, 42 by 56,
    // right of the score, 32 from the edge.
    EXPECT_GT(count(34, 32, 74, 72, gold), 300);
    EXPECT_GT(count(1210, 40, 1244, 64, cyan), 300);
    // Dark outlines around the counters' and the countdown's letters, on a pale sky.
    EXPECT_GT(count(92, 24, 400, 80, dark), 150);
    EXPECT_GT(count(880, 24, 1188, 80, dark), 150);
    EXPECT_GT(count(500, 15, 780, 85, dark), 150);
    // The level's name, white letters outlined in dark, under the countdown.
    const int nameWhite = count(560, 82, 720, 120, [](const unsigned char* p) {
        return p[0] > 235 && p[1] > 235 && p[2] > 235;
    });
    EXPECT_GT(nameWhite, 80);
    EXPECT_GT(count(560, 82, 720, 120, dark), 80);
}

bool samePixels(const app_test::Image& a, const app_test::Image& b) {
    return a.w == b.w && a.h == b.h &&
           std::equal(a.data, a.data + static_cast<size_t>(a.w) * a.h * 4, b.data);
}

// At half scale the 3D scene is drawn at a quarter of the pixels and scaled up to the whole
// window, and the HUD over it stays as sharp as at full scale.
TEST_P(Screenshot, HalfRenderScaleKeepsTheSceneWholeAndTheHudSharp) {
    app_test::Image half;
    shoot(half, 1280, 720, "--render-scale 0.5");
    EXPECT_FALSE(samePixels(half, img_));
    // The scene still fills the window: ball and ground about where and as large as they were.
    const int ball = count(img_, 0, 0, img_.w, img_.h, ballColoured);
    const int halfBall = count(half, 0, 0, half.w, half.h, ballColoured);
    EXPECT_GT(halfBall, ball * 8 / 10);
    EXPECT_LT(halfBall, ball * 12 / 10);
    auto green = [](const unsigned char* p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; };
    EXPECT_GT(count(half, 0, half.h / 2, half.w, half.h, green), half.w * half.h / 10);
    // Up to the window's far corner: there the picture is what it was at full scale.
    for (const auto& [x, y] : {std::pair{half.w - 1, half.h - 1}, std::pair{half.w - 1, 0}}) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(half.at(x, y)[c], img_.at(x, y)[c], 12) << x << "," << y;
    }
    // The jump button's caption: dark letters on the same pixels (drawn at full size, not
    // scaled up with the scene).
    auto dark = [](const unsigned char* p) { return p[0] < 90 && p[1] < 90 && p[2] < 110; };
    int both = 0, either = 0;
    for (int y = 530; y < 570; ++y) {
        for (int x = 1040; x < 1180; ++x) {
            both += dark(img_.at(x, y)) && dark(half.at(x, y));
            either += dark(img_.at(x, y)) || dark(half.at(x, y));
        }
    }
    EXPECT_GT(either, 40);
    EXPECT_GE(both, either * 95 / 100);
}

// The scale kept in the settings draws when no option is given; the option wins for its run;
// a stored value that is no scale draws at full size and says so.
TEST_P(Screenshot, RenderScaleComesFromTheSettingsUnlessTheOptionGivesOne) {
    app_test::Image half;
    shoot(half, 1280, 720, "--render-scale 0.5");
    auto store = [this](const std::string& value) {
        std::string error;
        auto settings = host::SettingsStore::open(folder_.path() / "data", error);
        ASSERT_TRUE(settings) << error;
        ASSERT_TRUE(settings->setString(host::render::kRenderScaleKey, value));
    };
    store("0.5");
    app_test::Image stored;
    shoot(stored, 1280, 720);
    EXPECT_TRUE(samePixels(stored, half));
    app_test::Image option;
    shoot(option, 1280, 720, "--render-scale 1");
    EXPECT_TRUE(samePixels(option, img_));
    store("tiny");
    app_test::Image refused;
    shoot(refused, 1280, 720);
    EXPECT_TRUE(samePixels(refused, img_));
    EXPECT_NE(readAll(folder_.path() / "log.txt").find("renderScale \"tiny\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(App, Screenshot,
                         ::testing::Values(Api{"Core", "--gl core", false},
                                           Api{"Es", "--gl es", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_test
