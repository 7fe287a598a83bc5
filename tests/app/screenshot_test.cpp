// The first level rendered offscreen: pixels that prove the ball, the ground, the joystick and a
// label are drawn (not a golden image, which any driver change would break).
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/program_command.hpp"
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

int run(const std::string& args) {
    const std::string cmd =  // Mesa keeps allocations of the GL context to the end of the process.
        std::string(
            "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
        testing_support::ballgameCommand() + " " + args + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
}

class Screenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path png = folder_.path() / "level1.png";
        ASSERT_EQ(run("--scene \"Level 1\" --frames 10 --width 1280 --height 720 --data-dir " +
                      (folder_.path() / "data").string() + " --screenshot " + png.string() +
                      " --assets " + BALLGAME_SOURCE_DIR "/assets"),
                  0);
        int n = 0;
        img_.data = stbi_load(png.string().c_str(), &img_.w, &img_.h, &n, 4);
        ASSERT_NE(img_.data, nullptr) << stbi_failure_reason();
    }

    template <class Pred>
    int count(int x0, int y0, int x1, int y1, Pred pred) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(img_.h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(img_.w, x1); ++x)
                if (pred(img_.at(x, y))) ++n;
        return n;
    }
    testing_support::TempFolder folder_{"ballgame-shot"};
    Image img_;
};

TEST_F(Screenshot, ShowsBallGroundJoystickAndLabel) {
    ASSERT_EQ(img_.w, 1280);
    ASSERT_EQ(img_.h, 720);
    // The ball's material is orange-red; nothing else in the level is.
    const int ball = count(0, 0, img_.w, img_.h, [](const unsigned char* p) {
        return p[0] > 150 && p[1] < 120 && p[2] < 100;
    });
    EXPECT_GT(ball, 200) << "no ball-coloured pixels";
    // The ground is green and fills much of the lower half.
    const int ground = count(0, img_.h / 2, img_.w, img_.h, [](const unsigned char* p) {
        return p[1] > p[0] + 20 && p[1] > p[2] + 20;
    });
    EXPECT_GT(ground, img_.w * img_.h / 10);
    // The joystick's rim is a white ring around its rest centre (200, 520) with radius 90.
    const int rim = count(105, 515, 115, 525, [](const unsigned char* p) {
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    });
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

}  // namespace
