// The first level rendered offscreen: pixels that prove the ball, the ground, the joystick and a
// label are drawn (not a golden image, which any driver change would break).
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

struct Image {
    int w = 0, h = 0;
    unsigned char* data = nullptr;
    ~Image() { stbi_image_free(data); }
    const unsigned char* at(int x, int y) const {
        return data + (static_cast<size_t>(y) * w + x) * 4;
    }
};

// Runs the program; its standard output and error go to `log`.
int run(const std::string& args, const fs::path& log) {
    const std::string cmd =  // Mesa keeps allocations of the GL context to the end of the process.
        std::string(
            "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
        BALLGAME_BINARY + " " + args + " > " + log.string() + " 2>&1";
    return std::system(cmd.c_str());
}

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
    void shoot(Image& img, int w, int h) {
        const fs::path png = folder_.path() / ("level1-" + std::to_string(w) + ".png");
        const fs::path log = folder_.path() / "log.txt";
        ASSERT_EQ(run("--scene \"Level 1\" --frames 10 --width " + std::to_string(w) +
                          " --height " + std::to_string(h) + " --data-dir " +
                          (folder_.path() / "data").string() + " --screenshot " + png.string() +
                          " --assets " + BALLGAME_SOURCE_DIR "/assets " + GetParam().option,
                      log),
                  0)
            << readAll(log);
        const std::string output = readAll(log);
        EXPECT_NE(output.find("graphics: "), std::string::npos) << output;
        EXPECT_EQ(output.find("graphics: OpenGL ES") != std::string::npos, GetParam().es) << output;
        int n = 0;
        img.data = stbi_load(png.string().c_str(), &img.w, &img.h, &n, 4);
        ASSERT_NE(img.data, nullptr) << stbi_failure_reason();
        ASSERT_EQ(img.w, w);
        ASSERT_EQ(img.h, h);
    }

    template <class Pred>
    static int count(const Image& img, int x0, int y0, int x1, int y1, Pred pred) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(img.h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(img.w, x1); ++x)
                if (pred(img.at(x, y))) ++n;
        return n;
    }
    template <class Pred>
    int count(int x0, int y0, int x1, int y1, Pred pred) const {
        return count(img_, x0, y0, x1, y1, pred);
    }
    static bool ballColoured(const unsigned char* p) {
        return p[0] > 150 && p[1] < 120 && p[2] < 100;
    }
    static bool white(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
    testing_support::TempFolder folder_{"ballgame-shot"};
    Image img_;
};

TEST_P(Screenshot, ShowsBallGroundJoystickAndLabel) {
    ASSERT_EQ(img_.w, 1280);
    ASSERT_EQ(img_.h, 720);
    // The ball's material is orange-red; nothing else in the level is.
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
    Image upright;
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

INSTANTIATE_TEST_SUITE_P(App, Screenshot,
                         ::testing::Values(Api{"Core", "--gl core", false},
                                           Api{"Es", "--gl es", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
