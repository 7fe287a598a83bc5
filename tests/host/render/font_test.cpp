/*
 * Font loading, glyph lookup and text measuring are checked against relations between results,
 * such as doubling the size or adding a line, so little depends on the exact numbers of the test
 * font. The loading test needs no font, while the others share one loaded for the suite.
 */
#include "host/render/font.hpp"

#include <gtest/gtest.h>

#include "host/render/text_layout.hpp"
#include "render_test_support.hpp"

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

TEST(FontLoad, BytesThatAreNoFontAreRefusedWithTheirName) {
    for (const std::string content : {"", "this is not a font at all, just text"}) {
        std::string error;
        // A refusal is a null font plus a message that holds the name passed in, which is how the
        // user can tell the file.
        EXPECT_EQ(Font::load(content, "fonts/Broken.ttf", error), nullptr);
        EXPECT_NE(error.find("fonts/Broken.ttf"), std::string::npos) << error;
    }
}

// The shared font is const because the tests read one instance. SetUp checks it before each of
// them, so a failed load is reported instead of dereferenced.
class FontMetrics : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { font_ = loadTestFont().release(); }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(font_, nullptr) << "cannot load " << kFontName; }
    static const Font* font_;
};
const Font* FontMetrics::font_ = nullptr;

TEST_F(FontMetrics, DrawsAsciiAndLatin1) {
    for (char32_t cp : {U'A', U'z', U'0', U'~', U'\u00E9', U'\u00DF', U'\u00FF', U'\u20AC'}) {
        EXPECT_EQ(font_->resolve(cp), cp) << static_cast<uint32_t>(cp);
    }
    // Outside the drawn set: the replacement glyph.
    EXPECT_EQ(font_->resolve(U'\u4E2D'), U'\uFFFD');
}

TEST_F(FontMetrics, WidthGrowsWithLengthAndScalesWithSize) {
    const glm::vec2 one = font_->measureText("Time", 24);
    const glm::vec2 longer = font_->measureText("Time : 99", 24);
    EXPECT_GT(one.x, 0);
    EXPECT_GT(longer.x, one.x);
    EXPECT_FLOAT_EQ(longer.y, one.y);  // same single line
    const glm::vec2 doubled = font_->measureText("Time : 99", 48);
    EXPECT_NEAR(doubled.x, 2 * longer.x, 0.01f);
    EXPECT_NEAR(doubled.y, 2 * longer.y, 0.01f);
}

TEST_F(FontMetrics, LineBreaksAddLineHeights) {
    const glm::vec2 one = font_->measureText("Level", 20);
    const glm::vec2 two = font_->measureText("Level\nComplete", 20);
    // The first line's height does not change; a break adds exactly one line height.
    EXPECT_NEAR(two.y - one.y, font_->lineHeight(20), 0.01f);
    EXPECT_NEAR(two.x, font_->measureText("Complete", 20).x, 0.01f);  // the widest line
}

TEST_F(FontMetrics, EmptyTextIsOneLineHighAndNoWidth) {
    const glm::vec2 size = font_->measureText("", 30);
    EXPECT_EQ(size.x, 0);
    // An empty string still takes up its line, so a label does not collapse when its text is
    // cleared.
    EXPECT_NEAR(size.y, font_->ascent(30) + font_->descent(30), 0.01f);
}

TEST_F(FontMetrics, SpacesAdvanceButLayNoGlyph) {
    const TextLayout layout = layoutText(*font_, "a b", 20);
    // Two glyphs for three characters: the space moves the pen without an entry, so glyph indices
    // are not character indices.
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // The allowance of 2 lets the second letter sit slightly closer than the plain sum of the
    // advances.
    EXPECT_GT(layout.glyphs[1].penX, font_->advance('a', 20) + font_->advance(' ', 20) - 2);
    EXPECT_GT(font_->measureText("a  b", 20).x, font_->measureText("a b", 20).x);
}

TEST_F(FontMetrics, UnknownCharactersMeasureLikeTheReplacement) {
    // The UTF-8 bytes of U+4E2D and of U+FFFD.
    EXPECT_FLOAT_EQ(font_->measureText("\xE4\xB8\xAD", 20).x,
                    font_->measureText("\xEF\xBF\xBD", 20).x);
    // A lone continuation byte is not valid UTF-8 and counts as one replacement character.
    EXPECT_FLOAT_EQ(font_->measureText("a\x80", 20).x, font_->measureText("a\xEF\xBF\xBD", 20).x);
}

}  // namespace
}  // namespace host_render_test
