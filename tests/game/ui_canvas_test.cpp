// The level's controls on screens of every shape: scaled by the shorter side, all inside.
#include <gtest/gtest.h>

#include <string>

#include "host/ui/ui_system.hpp"
#include "support/test_game.hpp"

namespace game_test {
namespace {

struct Screen {
    int w, h;
    float scale;
};

// A phone held either way shows the level's controls at the same size in pixels, all inside.
TEST(UiCanvas, ScalesByTheShorterSideAndKeepsTheControlsOnScreen) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("Level 1"));
    for (const Screen s : {Screen{1280, 720, 1}, Screen{720, 1280, 1}, Screen{2400, 1080, 1.5f},
                           Screen{1080, 2400, 1.5f}, Screen{1024, 768, 0.8f}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        g->ui().setScreen(s.w, s.h);
        EXPECT_FLOAT_EQ(g->ui().scale(), s.scale);
        const host::Vec2 canvas = g->ui().canvasSize();
        EXPECT_FLOAT_EQ(canvas.x * s.scale, static_cast<float>(s.w));
        EXPECT_FLOAT_EQ(canvas.y * s.scale, static_cast<float>(s.h));
        for (const char* id : {"hud/joystick", "hud/jump", "levelHud/pause/button"}) {
            const host::UiBox b = g->ui().boxOf(g.entity(id));
            EXPECT_GE(b.x, 0) << id;
            EXPECT_GE(b.y, 0) << id;
            EXPECT_LE(b.x + b.w, canvas.x) << id;
            EXPECT_LE(b.y + b.h, canvas.y) << id;
        }
        const host::UiBox stick = g->ui().boxOf(g.entity("hud/joystick"));
        const host::UiBox jump = g->ui().boxOf(g.entity("hud/jump"));
        EXPECT_LT(stick.x + stick.w, jump.x);
    }
}

}  // namespace
}  // namespace game_test
