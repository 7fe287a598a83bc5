/*
 * Checks how a render scale is parsed from text and how it is applied to a window size.
 */
#include "host/render/render_scale.hpp"

#include <gtest/gtest.h>

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

TEST(RenderScale, TakesOnlyAWholeFiniteNumberInRange) {
    struct Case {
        const char* text;
        std::optional<double> scale;
    };
    // An empty optional means the text is refused; 0.249 and 1.01 lie just outside the accepted
    // ends.
    for (const Case& c : {Case{"0.5", 0.5}, Case{"1", 1.0}, Case{"0.25", 0.25}, Case{"", {}},
                          Case{"nan", {}}, Case{"inf", {}}, Case{"0.249", {}}, Case{"1.01", {}},
                          Case{"0.5 ", {}}, Case{"0.5x", {}}, Case{"-0.5", {}}}) {
        EXPECT_EQ(parseRenderScale(c.text), c.scale) << '"' << c.text << '"';
    }
}

TEST(RenderScale, ScaledSizeRoundsAndKeepsAPixel) {
    EXPECT_EQ(scaledSize({1280, 720}, 0.5), glm::ivec2(640, 360));
    EXPECT_EQ(scaledSize({1280, 720}, 1.0), glm::ivec2(1280, 720));
    // 320.25 rounds down to 320 and 0.75 up to 1.
    EXPECT_EQ(scaledSize({1281, 3}, 0.25), glm::ivec2(320, 1));
    // 0.25 would round to 0, so the minimum of one pixel applies.
    EXPECT_EQ(scaledSize({1, 1}, 0.25), glm::ivec2(1, 1));
}

}  // namespace
}  // namespace host_render_test
