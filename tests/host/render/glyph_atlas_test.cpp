/*
 * An atlas is baked from the test font and checked in two ways: where the glyph cells lie, and
 * what the texels in one cell hold. Cells must be inside the atlas and apart from each other, or
 * drawing one glyph would show parts of another. Texel values run through 128 at the outline,
 * higher inside the shape.
 */
#include "host/render/glyph_atlas.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "render_test_support.hpp"

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

TEST(GlyphAtlas, HoldsEveryDrawnGlyphWithoutOverlap) {
    const auto font = loadTestFont();
    ASSERT_NE(font, nullptr);
    const GlyphAtlas atlas(*font);
    // One byte per texel with no padding between rows, which the y * width + x indexing below
    // depends on.
    ASSERT_EQ(atlas.pixels().size(), static_cast<size_t>(atlas.width()) * atlas.height());
    std::vector<const AtlasGlyph*> placed;
    for (char32_t cp : font->codepoints()) {
        const AtlasGlyph* g = atlas.find(cp);
        // The space and the no-break space have nothing to draw, so find returns null for them
        // although the font lists them.
        if (cp == ' ' || cp == 0xA0) {
            EXPECT_EQ(g, nullptr);
            continue;
        }
        ASSERT_NE(g, nullptr) << static_cast<uint32_t>(cp);
        EXPECT_GE(g->x, 0);
        EXPECT_GE(g->y, 0);
        EXPECT_LE(g->x + g->width, atlas.width());
        EXPECT_LE(g->y + g->height, atlas.height());
        placed.push_back(g);
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const AtlasGlyph& a = *placed[i];
            const AtlasGlyph& b = *placed[j];
            // Two cells are apart if one ends before the other starts on either axis. Touching is
            // allowed: a cell at x = 0 of width 10 and one at x = 10 share no texel.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               a.y + a.height <= b.y || b.y + b.height <= a.y;
            // ASSERT ends the test at the first overlap, where one misplaced glyph could otherwise
            // report many pairs.
            ASSERT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
}

TEST(GlyphAtlas, GlyphCellsHoldTheirShape) {
    const auto font = loadTestFont();
    ASSERT_NE(font, nullptr);
    const GlyphAtlas atlas(*font);
    // An 'I' is a bar: its cell has inside (above the outline value) and outside texels, and
    // its border, beyond the padding, is outside.
    const AtlasGlyph* g = atlas.find('I');
    ASSERT_NE(g, nullptr);
    int inside = 0, outside = 0;
    for (int y = g->y; y < g->y + g->height; ++y) {
        for (int x = g->x; x < g->x + g->width; ++x) {
            (atlas.pixels()[static_cast<size_t>(y) * atlas.width() + x] > 128 ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 50);
    // The bar is narrow and its cell includes padding all round, so the outside has to outnumber
    // it.
    EXPECT_GT(outside, inside);
    EXPECT_LT(atlas.pixels()[static_cast<size_t>(g->y) * atlas.width() + g->x], 128);
}

}  // namespace
}  // namespace host_render_test
