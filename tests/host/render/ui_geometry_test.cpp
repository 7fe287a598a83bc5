#include "host/render/ui_geometry.hpp"

#include <gtest/gtest.h>

#include "host/render/glyph_atlas.hpp"
#include "render_test_support.hpp"

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

// Starts inside out, so the first vertex sets both corners. An empty list leaves min at 1e9 and
// max at -1e9, which a check such as min.x > 100 would accept.
struct Bounds {
    glm::vec2 min{1e9f}, max{-1e9f};
};

Bounds boundsOf(const std::vector<UiVertex>& vertices) {
    Bounds b;
    for (const UiVertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

class UiGeometryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        font_ = loadTestFont().release();
        // Without a font no atlas is made; the fatal assertion in SetUp then keeps test bodies
        // from dereferencing either pointer.
        if (font_) atlas_ = new GlyphAtlas(*font_);
    }
    static void TearDownTestSuite() {
        // The atlas was built on the font, so it goes first. Deleting null after a failed load
        // does nothing.
        delete atlas_;
        delete font_;
    }
    void SetUp() override { ASSERT_NE(font_, nullptr) << "cannot load " << kFontName; }
    std::vector<UiVertex> build(const std::vector<UiItem>& items) const {
        // A new builder each time, which gives the reuse test a result that no earlier list can
        // have touched.
        return UiGeometry(*font_, *atlas_).build(items);
    }
    static Font* font_;
    static GlyphAtlas* atlas_;
};
Font* UiGeometryTest::font_ = nullptr;
GlyphAtlas* UiGeometryTest::atlas_ = nullptr;

TEST_F(UiGeometryTest, TextSitsCentredInsideItsBox) {
    const UiText text{"Time : 99", 100, 40, 200, 50, 24, {}, TextAlign::Center, {}};
    const auto vertices = build({text});
    EXPECT_EQ(vertices.size(), 7u * 6);  // nine characters, two of them blanks
    const Bounds b = boundsOf(vertices);
    EXPECT_GT(b.min.x, 100);
    EXPECT_LT(b.max.x, 300);
    EXPECT_GT(b.min.y, 40);
    EXPECT_LT(b.max.y, 90);
    EXPECT_NEAR((b.min.x + b.max.x) / 2, 200, 6);
    for (const UiVertex& v : vertices) EXPECT_EQ(v.mode, 1);
}

TEST_F(UiGeometryTest, OneBuilderKeepsNothingOfTheListBefore) {
    UiGeometry reused(*font_, *atlas_);
    std::vector<UiVertex> out;
    reused.build(
        {UiText{"Collected : 1234", 0, 0, 300, 40, 30, {}, TextAlign::Left, {2, {0, 0, 0, 1}}}},
        out);
    const std::vector<UiItem> next = {
        UiText{"Go\nNow", 10, 10, 100, 60, 20, {}, TextAlign::Right, {}},
        render::UiRect{0, 0, 5, 5, {1, 0, 0, 1}, 0, {}}};
    reused.build(next, out);
    const auto fresh = build(next);
    ASSERT_EQ(out.size(), fresh.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].position, fresh[i].position) << i;
        EXPECT_EQ(out[i].color, fresh[i].color) << i;
    }
}

TEST_F(UiGeometryTest, AlignmentMovesTextToTheBoxEdges) {
    UiText text{"Go", 0, 0, 300, 40, 20, {}, TextAlign::Left, {}};
    const Bounds left = boundsOf(build({text}));
    text.align = TextAlign::Right;
    const Bounds right = boundsOf(build({text}));
    // Glyph quads reach a few pixels past the outline for the distance field's falloff.
    EXPECT_LT(left.min.x, 5);
    EXPECT_GT(right.max.x, 295);
    EXPECT_LT(right.max.x, 304);
}

TEST_F(UiGeometryTest, ShapesKeepListOrderAndClampRadii) {
    const std::vector<UiItem> items = {
        render::UiRect{10, 10, 40, 20, {1, 0, 0, 1}, 50, {}},     // radius past half the height
        UiCircle{100, 100, 30, {0, 0, 1, 1}, 99, {}},             // ring wider than the circle
        render::UiRect{0, 0, 0, 10, {}, 0, {}},                   // empty: nothing
        render::UiRect{0, 0, 10, 10, {1, 1, 1, 0}, 0, {}},        // transparent: nothing
        UiText{"", 0, 0, 10, 10, 20, {}, TextAlign::Center, {}},  // empty: nothing
    };
    const auto vertices = build(items);
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_EQ(vertices[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(vertices[0].shape.z, 10);  // half of 20
    EXPECT_EQ(vertices[6].color, glm::vec4(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(vertices[6].shape.w, 30);
    const Bounds rect = boundsOf({vertices.begin(), vertices.begin() + 6});
    EXPECT_EQ(rect.min, glm::vec2(9, 9));  // one pixel beyond for the soft edge
    EXPECT_EQ(rect.max, glm::vec2(51, 31));
}

// A wide ring (the joystick's rim) leaves its hole out of its quads; the quads still cover all of
// its rim without overlapping, and each keeps its shape and its place about the centre.
TEST_F(UiGeometryTest, AWideRingLeavesItsHoleUndrawn) {
    const UiCircle ring{200, 520, 90, {1, 1, 1, 0.8f}, 6, {}};
    const auto vertices = build({ring});
    ASSERT_EQ(vertices.size(), 24u);
    float area = 0;
    for (size_t q = 0; q < vertices.size(); q += 6) {
        const Bounds b = boundsOf({vertices.begin() + static_cast<std::ptrdiff_t>(q),
                                   vertices.begin() + static_cast<std::ptrdiff_t>(q + 6)});
        area += (b.max.x - b.min.x) * (b.max.y - b.min.y);
        // The centre and the points just inside the rim's inner edge stay out.
        for (const glm::vec2 p : {glm::vec2(200, 520), glm::vec2(200 + 50, 520 + 50)})
            EXPECT_FALSE(p.x > b.min.x && p.x < b.max.x && p.y > b.min.y && p.y < b.max.y);
        for (size_t i = q; i < q + 6; ++i) {
            const glm::vec2 fromCentre = vertices[i].position - glm::vec2(200, 520);
            EXPECT_NEAR(vertices[i].local.x, fromCentre.x, 1e-3f);
            EXPECT_NEAR(vertices[i].local.y, fromCentre.y, 1e-3f);
            EXPECT_EQ(vertices[i].shape, glm::vec4(90, 90, 90, 6));
        }
    }
    EXPECT_EQ(boundsOf(vertices).min, glm::vec2(109, 429));
    EXPECT_EQ(boundsOf(vertices).max, glm::vec2(291, 611));
    // The rim's band (radius 83 to 91) lies in the quads, and they overlap nowhere: their area is
    // the whole square's less a hole at least as wide as the inner circle's inscribed square.
    const float hole = 182 * 182 - area;
    EXPECT_GT(hole, 100 * 100);
    EXPECT_LT(hole, 2 * 83 * 83 / 1.0f);
    // A filled circle and a thin-holed ring stay one quad each.
    EXPECT_EQ(build({UiCircle{50, 50, 20, {1, 1, 1, 1}, 0, {}}}).size(), 6u);
    EXPECT_EQ(build({UiCircle{50, 50, 12, {1, 1, 1, 1}, 4, {}}}).size(), 6u);
}

TEST_F(UiGeometryTest, OutlinesLieUnderTheirShapeAndUnderAllOfTheirText) {
    const glm::vec4 black(0, 0, 0, 1), white(1, 1, 1, 1);
    const UiText text{"WAVE",           0, 0, 300, 60, 40, {1, 1, 1, 1}, TextAlign::Center,
                      {3, {0, 0, 0, 1}}};
    const auto glyphs = build({text});
    // Outline and fill passes of four letters, six vertices each: 48, of which the first 24 are
    // outline.
    ASSERT_EQ(glyphs.size(), 2u * 4 * 6);
    // Every outline first: a neighbour's outline must not cover a letter drawn before it.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_EQ(glyphs[i].color, i < glyphs.size() / 2 ? black : white) << i;
        EXPECT_EQ(glyphs[i].shape.y > 0, i < glyphs.size() / 2) << i;
    }
    // However wide it is asked for, the outline stays inside the distance field's reach.
    UiText wide = text;
    wide.outline.width = 500;
    EXPECT_LT(build({wide})[0].shape.y, 0.5f);

    const auto shapes = build({UiCircle{50, 50, 20, {1, 1, 1, 1}, 0, {4, {0, 0, 0, 1}}},
                               UiDiamond{0, 0, 30, 40, {1, 1, 1, 1}, {2, {0, 0, 0, 0}}}});
    // The circle gives an outline quad and a fill quad, the diamond just a fill. The outline's
    // radius is 20 + 4 = 24, and the diamond starts at vertex 12.
    ASSERT_EQ(shapes.size(), 6u * 3) << "an invisible outline adds nothing";
    EXPECT_EQ(shapes[0].color, black);
    EXPECT_FLOAT_EQ(shapes[0].shape.x, 24);
    EXPECT_EQ(shapes[6].color, white);
    EXPECT_FLOAT_EQ(shapes[6].shape.x, 20);
    EXPECT_EQ(shapes[12].mode, 2);
}

}  // namespace
}  // namespace host_render_test
