/*
 * Parses a TrueType font with stb_truetype and answers metric and glyph queries in pixels.
 * Font::load reads the tables once and records which wanted code points have a glyph. The queries
 * then look a code point up in that record, falling back when it is absent, and scale the result
 * from font units to the pixel size. Nothing in Impl changes after load returns, and text
 * measuring goes through layoutText, which is handed this same font.
 */
#include "host/render/font.hpp"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "host/render/text_layout.hpp"

namespace host::render {

namespace {

// Beyond Latin-1: dashes, quotes, bullet, ellipsis, euro, trade mark, arrows, check mark,
// replacement.
constexpr char32_t kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                         0x2022, 0x2026, 0x20AC, 0x2122, 0x2190, 0x2191,
                                         0x2192, 0x2193, 0x2713, 0xFFFD};

std::vector<char32_t> wantedCodepoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 0x20; c <= 0x7E; ++c) cps.push_back(c);
    // The gap from 0x7F to 0x9F is left out because those code points are control characters with
    // nothing to draw.
    for (char32_t c = 0xA0; c <= 0xFF; ++c) cps.push_back(c);
    cps.insert(cps.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
    return cps;
}

}  // namespace

struct Font::Impl {
    // stb_truetype keeps a pointer into this buffer inside info, so it must live as long as info
    // and must not be resized or replaced after stbtt_InitFont.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float unitsPerEm = 1;
    int ascent = 0, descent = 0, lineGap = 0;
    std::vector<char32_t> codepoints;
    std::unordered_map<char32_t, int> glyphs;  // drawn code point -> glyph index
    char32_t fallback = '?';

    // Pixels per font unit: with 2048 units to the em and a pixel size of 32, an advance of 1024
    // units comes out as 16 pixels.
    float scale(float pixelSize) const { return pixelSize / unitsPerEm; }
    int glyph(char32_t cp) const {
        const auto it = glyphs.find(cp);
        // The at() cannot throw once load has succeeded, since load refuses a font without '?' and
        // changes the fallback to 0xFFFD only when that glyph exists.
        return it == glyphs.end() ? glyphs.at(fallback) : it->second;
    }
};

std::unique_ptr<Font> Font::load(std::string bytes, const std::string& label, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->bytes.assign(bytes.begin(), bytes.end());
    // stb_truetype trusts the tables it is given; the font is one of our own assets, but a
    // file too short for a header is refused before it reads anything.
    const int offset =
        impl->bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
        error = "not a TrueType font: " + label;
        return nullptr;
    }
    // For a size of 1 stb returns one over the units per em, so the reciprocal recovers the units,
    // such as 2048.
    impl->unitsPerEm = 1 / stbtt_ScaleForMappingEmToPixels(&impl->info, 1);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    for (char32_t cp : wantedCodepoints()) {
        const int glyph = stbtt_FindGlyphIndex(&impl->info, static_cast<int>(cp));
        // Glyph 0 is the font's missing-glyph shape, so such code points are left to the fallback.
        // Space is kept regardless, otherwise it would resolve to a visible replacement character.
        if (glyph == 0 && cp != ' ') continue;
        impl->glyphs.emplace(cp, glyph);
        impl->codepoints.push_back(cp);
    }
    if (!impl->glyphs.count('?')) {
        error = "font has no '?' glyph: " + label;
        return nullptr;
    }
    if (impl->glyphs.count(0xFFFD)) impl->fallback = 0xFFFD;
    std::sort(impl->codepoints.begin(), impl->codepoints.end());
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

float Font::ascent(float pixelSize) const {
    return static_cast<float>(impl_->ascent) * impl_->scale(pixelSize);
}

float Font::descent(float pixelSize) const {
    // stb reports the descent as a negative number below the baseline; the sign is turned so
    // callers get a positive depth.
    return static_cast<float>(-impl_->descent) * impl_->scale(pixelSize);
}

float Font::lineHeight(float pixelSize) const {
    // Subtracting the negative descent adds it: ascent 1900, descent -500 and gap 0 make 2400
    // units, which is 37.5 pixels at size 32 with 2048 units to the em.
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) *
           impl_->scale(pixelSize);
}

const std::vector<char32_t>& Font::codepoints() const {
    return impl_->codepoints;
}

char32_t Font::resolve(char32_t cp) const {
    return impl_->glyphs.count(cp) ? cp : impl_->fallback;
}

float Font::advance(char32_t cp, float pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, impl_->glyph(cp), &advance, &bearing);
    return static_cast<float>(advance) * impl_->scale(pixelSize);
}

float Font::kerning(char32_t left, char32_t right, float pixelSize) const {
    const int kern =
        stbtt_GetGlyphKernAdvance(&impl_->info, impl_->glyph(left), impl_->glyph(right));
    return static_cast<float>(kern) * impl_->scale(pixelSize);
}

glm::vec2 Font::measureText(std::string_view utf8, float pixelSize) const {
    return layoutText(*this, utf8, pixelSize).size;
}

GlyphBitmap Font::renderSdf(char32_t cp, float pixelSize, int padding) const {
    GlyphBitmap out;
    const auto onEdge = static_cast<unsigned char>(128);
    // Spreads the 128 steps below the edge value over the padding: with padding 6 the value drops
    // about 21.3 per pixel and reaches 0 some 6 pixels outside the outline. The max keeps a
    // padding of 0 from dividing by zero.
    const float distanceScale = 128.0f / static_cast<float>(std::max(padding, 1));
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&impl_->info, impl_->scale(pixelSize), impl_->glyph(cp), padding, onEdge,
                          distanceScale, &out.width, &out.height, &out.xoff, &out.yoff);
    if (!sdf) return GlyphBitmap{};  // blank glyph, such as space
    // The buffer belongs to stb, so the pixels are copied out before it is freed.
    out.pixels.assign(sdf, sdf + static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    stbtt_FreeSDF(sdf, nullptr);
    return out;
}

}  // namespace host::render
