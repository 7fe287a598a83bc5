/*
 * Walks the text once with a pen that advances along the current line, noting where each visible
 * glyph starts and how wide each line ends up. Both overloads share that loop. Positions count
 * from the line's own start, so alignment is left to the caller.
 */
#include "host/render/text_layout.hpp"

#include <algorithm>

#include "host/render/font.hpp"
#include "host/render/utf8.hpp"

namespace host::render {

TextLayout layoutText(const Font& font, std::string_view utf8, float pixelSize) {
    TextLayout layout;
    layoutText(font, utf8, pixelSize, layout);
    return layout;
}

void layoutText(const Font& font, std::string_view utf8, float pixelSize, TextLayout& layout) {
    layout.glyphs.clear();
    layout.lines.clear();
    layout.ascent = font.ascent(pixelSize);
    layout.lineHeight = font.lineHeight(pixelSize);
    layout.lines.emplace_back();
    float pen = 0;
    char32_t previous = 0;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t raw = nextCodepoint(utf8, at);
        if (raw == '\n') {
            layout.lines.back().width = pen;
            layout.lines.emplace_back();
            pen = 0;
            previous = 0;
            continue;
        }
        // Skipping leaves previous alone, so the characters on either side of a control character
        // still kern together.
        if (raw < 0x20 || (raw >= 0x7F && raw < 0xA0)) continue;
        const char32_t cp = font.resolve(raw);
        if (previous) pen += font.kerning(previous, cp, pixelSize);
        // Blanks yield no glyph but still advance the pen and take part in kerning.
        if (cp != ' ' && cp != 0xA0) {
            layout.glyphs.push_back({cp, pen, static_cast<int>(layout.lines.size()) - 1});
        }
        pen += font.advance(cp, pixelSize);
        previous = cp;
    }
    layout.lines.back().width = pen;
    float widest = 0;
    for (const TextLine& line : layout.lines) widest = std::max(widest, line.width);
    const float lines = static_cast<float>(layout.lines.size());
    // With line height 20, ascent 15 and descent 5, three lines measure 2 * 20 + 15 + 5 = 60 high;
    // empty text measures as one line of zero width.
    layout.size = {widest,
                   (lines - 1) * layout.lineHeight + layout.ascent + font.descent(pixelSize)};
}

}  // namespace host::render
