// Font metrics and glyph shapes from a TrueType file; no GL, so layout and tests can use it alone.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::render {

// A glyph's signed distance field: 128 on the outline, higher inside. Offsets place the bitmap's
// top-left corner relative to the pen on the baseline, y down.
struct GlyphBitmap {
    int width = 0, height = 0;
    int xoff = 0, yoff = 0;
    std::vector<uint8_t> pixels;
};

// Sizes are em sizes in pixels.
class Font {
  public:
    // From the bytes of a TrueType file; `label` names it in errors.
    static std::unique_ptr<Font> load(std::string bytes, const std::string& label,
                                      std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float ascent(float pixelSize) const;      // above the baseline
    float descent(float pixelSize) const;     // below the baseline, positive
    float lineHeight(float pixelSize) const;  // baseline to baseline

    // The code points this font draws: ASCII, Latin-1 and a few punctuation marks and symbols.
    const std::vector<char32_t>& codepoints() const;
    // `cp` itself when drawn, else the replacement character (or '?').
    char32_t resolve(char32_t cp) const;
    float advance(char32_t cp, float pixelSize) const;
    float kerning(char32_t left, char32_t right, float pixelSize) const;

    // Width of the widest line by the height of all lines (one line at least).
    glm::vec2 measureText(std::string_view utf8, float pixelSize) const;

    // Distance field of `cp` at `pixelSize`, `padding` pixels of falloff around the outline.
    GlyphBitmap renderSdf(char32_t cp, float pixelSize, int padding) const;

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace host::render
