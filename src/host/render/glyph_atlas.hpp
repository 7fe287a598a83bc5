// One distance-field atlas of every glyph the font draws, baked once on the CPU; a distance field
// stays sharp when scaled, so one bake serves every text size.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace host::render {

class Font;

struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // texels in the atlas
    float xoff = 0, yoff = 0;  // bitmap top-left from the pen on the baseline, at the bake size
};

class GlyphAtlas {
  public:
    static constexpr float kBakeSize = 48;
    static constexpr int kPadding = 6;
    static constexpr int kWidth = 1024;

    explicit GlyphAtlas(const Font& font);
    // An atlas baked before and kept (atlas_cache.hpp); the caller has checked the parts.
    GlyphAtlas(int height, std::vector<uint8_t> pixels,
               std::unordered_map<char32_t, AtlasGlyph> glyphs);

    int width() const { return kWidth; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const {
        return pixels_;
    }  // one byte a texel, rows top first
    // Null for blanks and code points the font does not draw.
    const AtlasGlyph* find(char32_t cp) const;
    const std::unordered_map<char32_t, AtlasGlyph>& glyphs() const { return glyphs_; }
    // How much the stored value (0..1) changes per bake pixel away from the outline.
    static float valuePerBakePixel() { return 128.0f / kPadding / 255.0f; }

  private:
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::unordered_map<char32_t, AtlasGlyph> glyphs_;
};

}  // namespace host::render
