/*
 * Bakes a distance field for each of the font's code points and packs them into one bitmap of
 * fixed width. Glyphs are sorted by height, placed left to right on shelves, and copied in a
 * second pass, because the bitmap's height is known only after the last one is placed. Lookups
 * afterwards only read the finished table.
 */
#include "host/render/glyph_atlas.hpp"

#include <algorithm>

#include "host/render/font.hpp"

namespace host::render {

namespace {

constexpr int kGap = 1;  // keeps linear filtering from pulling in a neighbour

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font) {
    struct Baked {
        char32_t cp;
        GlyphBitmap bitmap;
    };
    std::vector<Baked> baked;
    for (char32_t cp : font.codepoints()) {
        GlyphBitmap bitmap = font.renderSdf(cp, kBakeSize, kPadding);
        // Blanks such as space get no entry, which is why find returns null for them.
        if (bitmap.width > 0 && bitmap.height > 0) baked.push_back({cp, std::move(bitmap)});
    }
    // Tallest first packs shelves tighter.
    std::sort(baked.begin(), baked.end(), [](const Baked& a, const Baked& b) {
        return a.bitmap.height != b.bitmap.height ? a.bitmap.height > b.bitmap.height : a.cp < b.cp;
    });
    int x = kGap, y = kGap, shelf = 0;
    for (const Baked& b : baked) {
        // At x 1000 a glyph 30 wide would need 1031 of the 1024 texels, so it opens a new shelf.
        // If the first shelf, at y 1, is 40 tall, the next begins at 1 + 40 + 1 = 42.
        if (x + b.bitmap.width + kGap > kWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        glyphs_[b.cp] = {x,
                         y,
                         b.bitmap.width,
                         b.bitmap.height,
                         static_cast<float>(b.bitmap.xoff),
                         static_cast<float>(b.bitmap.yoff)};
        x += b.bitmap.width + kGap;
        shelf = std::max(shelf, b.bitmap.height);
    }
    height_ = y + shelf + kGap;
    pixels_.assign(static_cast<size_t>(kWidth) * static_cast<size_t>(height_), 0);
    for (const Baked& b : baked) {
        const AtlasGlyph& g = glyphs_.at(b.cp);
        for (int row = 0; row < g.height; ++row) {
            // Rows are copied one by one because the glyph's rows are g.width apart and the
            // atlas's are kWidth apart.
            std::copy_n(b.bitmap.pixels.begin() + row * g.width, g.width,
                        pixels_.begin() + (g.y + row) * kWidth + g.x);
        }
    }
}

const AtlasGlyph* GlyphAtlas::find(char32_t cp) const {
    const auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace host::render
