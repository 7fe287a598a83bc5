// Where each glyph of a text goes, shared by measuring and drawing so the two always agree.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace host::render {

class Font;

struct LaidGlyph {
    char32_t codepoint;  // as the font draws it (unknown ones already replaced)
    float penX;          // along its line, from the line's start
    int line;
};

struct TextLine {
    float width = 0;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;  // blanks left out
    std::vector<TextLine> lines;    // one at least
    float ascent = 0, lineHeight = 0;
    glm::vec2 size{0};  // widest line by (lines - 1) line heights plus ascent and descent
};

// '\n' breaks lines; '\r' and other control characters take no space.
TextLayout layoutText(const Font& font, std::string_view utf8, float pixelSize);
// The same into `out`, whose lists keep their room.
void layoutText(const Font& font, std::string_view utf8, float pixelSize, TextLayout& out);

}  // namespace host::render
