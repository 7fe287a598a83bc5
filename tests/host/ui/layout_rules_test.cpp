// Layout rules of the UI: a TallRect's placement on an upright screen, a grid's rows, and both
// following the screen when it turns while the scene runs.
#include <gtest/gtest.h>

#include <string>

#include "host/ui/ui_system.hpp"
#include "support/test_host.hpp"

namespace host_ui_test {

using testing_support::TestHost;

class LayoutRules : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.load("Test Host Layout")); }
    host::UiBox box(const std::string& id) { return g->ui().boxOf(g.entity(id)); }
    static void expectBox(const host::UiBox& b, float x, float y, float w, float h) {
        EXPECT_FLOAT_EQ(b.x, x);
        EXPECT_FLOAT_EQ(b.y, y);
        EXPECT_FLOAT_EQ(b.w, w);
        EXPECT_FLOAT_EQ(b.h, h);
    }
    TestHost g;
};

TEST_F(LayoutRules, ATallRectPlacesOnlyOnAnUprightScreenAndOnlyWhatItGives) {
    struct Case {
        int width, height;
        bool upright;
        host::UiBox bar;
        float boxWidth, boxHeight;
    };
    // 1280 x 720 and 2400 x 1080 are wide (canvases 1280 x 720 and 1600 x 720); 1080 x 2400 is
    // upright, its canvas 720 wide and 1600 tall.
    const Case cases[] = {
        {1280, 720, false, {490, 10, 300, 60}, 200, 100},
        {2400, 1080, false, {650, 10, 300, 60}, 200, 100},
        {1080, 2400, true, {210, 1530, 300, 60}, 100, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        g->ui().setScreen(c.width, c.height);
        g.frames(1);
        EXPECT_EQ(g->ui().upright(), c.upright);
        expectBox(box("bar"), c.bar.x, c.bar.y, c.bar.w, c.bar.h);
        // Anchor and pivot stay the UiRect's (the top-left corner): only the size changes.
        expectBox(box("box"), 0, 0, c.boxWidth, c.boxHeight);
    }
}

TEST_F(LayoutRules, AGridFillsRowsAsWideAsItIsAndSkipsWhatIsOff) {
    // Wide: 600 takes four cells of 100 + 20 (at most four), the row of four 460 wide, centred.
    g->ui().setScreen(1280, 720);
    const float left = 640 - 300 + (600 - 460) / 2.0f;
    expectBox(box("c0"), left, 100, 100, 50);
    // A smaller child sits centred in its cell, moved by its position.
    expectBox(box("c1"), left + 120 + 10, 100 + 10 + 5, 80, 30);
    expectBox(box("c2"), left + 240, 100, 100, 50);
    expectBox(box("c4"), left, 160, 100, 50);
    // Upright: 300 takes two to a row, 220 wide.
    g->ui().setScreen(1080, 2400);
    const float tallLeft = 360 - 150 + 40;
    expectBox(box("c0"), tallLeft, 100, 100, 50);
    expectBox(box("c2"), tallLeft, 160, 100, 50);
    expectBox(box("c4"), tallLeft, 220, 100, 50);
    // Switched on, the hidden one takes its place in the order again.
    g.entity("off").setActive(true);
    expectBox(box("off"), tallLeft, 160, 100, 50);
    expectBox(box("c4"), tallLeft + 120, 220, 100, 50);
}

TEST_F(LayoutRules, PointersFindElementsWhereTheTurnedScreenPutThem) {
    g->ui().setScreen(1280, 720);
    g.frames(1);
    EXPECT_EQ(g->ui().elementAt({640, 40}), &g.entity("bar"));
    g->ui().setScreen(1080, 2400);
    g.frames(1);
    EXPECT_EQ(g->ui().elementAt({360, 1560}), &g.entity("bar"));
    EXPECT_NE(g->ui().elementAt({360, 40}), &g.entity("bar"));
    g->ui().setScreen(2400, 1080);
    g.frames(1);
    EXPECT_EQ(g->ui().elementAt({800, 40}), &g.entity("bar"));
}

}  // namespace host_ui_test
