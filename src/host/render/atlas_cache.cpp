/*
 * Turns a glyph atlas into one flat byte string (header, glyph records, texels) and back, so a
 * later start can skip the bake. cachedAtlas passes the file's bytes to atlasFromBytes, which
 * checks them against the font and stamp and gives null at the first mismatch; null leads to a
 * fresh bake and an attempt to rewrite the file. Writer and reader share the two record layouts,
 * so both must change together, along with kMagic.
 */
#include "host/render/atlas_cache.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/platform/replaced_file.hpp"
#include "host/render/font.hpp"

namespace host::render {

namespace {

// Bumped whenever the layout below or the way the atlas is baked changes.
constexpr char kMagic[8] = {'B', 'G', 'A', 'T', 'L', 'A', 'S', '1'};

// The cell baked again on reading: every font has it (Font::load refuses one without).
constexpr char32_t kProbe = '?';

// Copied to and from the file as raw memory, so field order, sizes and the machine's byte order
// are the format: 8 + 8 + 6 * 4 = 40 bytes.
struct Header {
    char magic[8];
    uint64_t fontStamp;
    float bakeSize;
    int32_t padding;
    int32_t width;
    int32_t height;
    uint32_t glyphs;
    uint32_t unused;  // no padding: every byte of the file is written
};

struct StoredGlyph {
    uint32_t cp;
    int32_t x, y, width, height;
    float xoff, yoff;
};

template <class T>
void put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Consumes the value from the front of `in`; when too few bytes remain, both arguments stay
// untouched. memcpy is used because the view may not be aligned for T.
template <class T>
bool take(std::string_view& in, T& value) {
    if (in.size() < sizeof value) return false;
    std::memcpy(&value, in.data(), sizeof value);
    in.remove_prefix(sizeof value);
    return true;
}

// The file's bytes; nothing when it is not a regular file or cannot be read whole.
std::string readKept(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return {};
    std::string bytes;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, got);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    return failed ? std::string() : bytes;
}

}  // namespace

uint64_t fontStamp(std::string_view fontBytes) {
    // FNV-1a, then the length: a changed font file is a new stamp.
    uint64_t h = 14695981039346656037ull;
    // The cast stops a signed char from sign-extending: byte 0xE9 would otherwise flip the upper
    // 56 bits too.
    for (const char c : fontBytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h ^ (static_cast<uint64_t>(fontBytes.size()) << 1);
}

std::string atlasBytes(const GlyphAtlas& atlas, uint64_t stamp) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.fontStamp = stamp;
    h.bakeSize = GlyphAtlas::kBakeSize;
    h.padding = GlyphAtlas::kPadding;
    h.width = atlas.width();
    h.height = atlas.height();
    h.glyphs = static_cast<uint32_t>(atlas.glyphs().size());
    std::vector<std::pair<char32_t, AtlasGlyph>> glyphs(atlas.glyphs().begin(),
                                                        atlas.glyphs().end());
    // Map order is not fixed; sorting by code point gives equal atlases equal bytes.
    std::sort(glyphs.begin(), glyphs.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    out.reserve(sizeof h + glyphs.size() * sizeof(StoredGlyph) + atlas.pixels().size());
    put(out, h);
    for (const auto& [cp, g] : glyphs)
        put(out,
            StoredGlyph{static_cast<uint32_t>(cp), g.x, g.y, g.width, g.height, g.xoff, g.yoff});
    out.append(reinterpret_cast<const char*>(atlas.pixels().data()), atlas.pixels().size());
    return out;
}

std::unique_ptr<GlyphAtlas> atlasFromBytes(std::string_view in, const Font& font, uint64_t stamp) {
    Header h;
    // take comes first, as h is uninitialised until it succeeds. The size and count limits hold
    // before the loop and the texel arithmetic rely on them.
    if (!take(in, h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.fontStamp != stamp ||
        h.bakeSize != GlyphAtlas::kBakeSize || h.padding != GlyphAtlas::kPadding ||
        h.width != GlyphAtlas::kWidth || h.height <= 0 || h.height > 16 * GlyphAtlas::kWidth ||
        h.glyphs > font.codepoints().size())
        return nullptr;
    std::unordered_map<char32_t, AtlasGlyph> glyphs;
    for (uint32_t i = 0; i < h.glyphs; ++i) {
        StoredGlyph g;
        if (!take(in, g)) return nullptr;
        const char32_t cp = g.cp;
        // Subtracting avoids the overflow x + width could hit: in a 100-wide atlas, x 90 and width
        // 20 fail as 20 > 10.
        const bool inside = g.x >= 0 && g.y >= 0 && g.width > 0 && g.height > 0 &&
                            g.width <= h.width - g.x && g.height <= h.height - g.y;
        // A code point must resolve to itself, and a repeated one fails at emplace.
        if (!inside || font.resolve(cp) != cp ||
            !glyphs.emplace(cp, AtlasGlyph{g.x, g.y, g.width, g.height, g.xoff, g.yoff}).second)
            return nullptr;
    }
    // One byte per texel: both truncated files and trailing bytes are refused.
    if (in.size() != static_cast<size_t>(h.width) * static_cast<size_t>(h.height)) return nullptr;
    std::vector<uint8_t> pixels(in.begin(), in.end());
    const auto probe = glyphs.find(kProbe);
    if (probe == glyphs.end()) return nullptr;
    const AtlasGlyph& cell = probe->second;
    const GlyphBitmap fresh = font.renderSdf(kProbe, GlyphAtlas::kBakeSize, GlyphAtlas::kPadding);
    if (fresh.width != cell.width || fresh.height != cell.height ||
        static_cast<float>(fresh.xoff) != cell.xoff || static_cast<float>(fresh.yoff) != cell.yoff)
        return nullptr;
    // Fresh rows are packed, atlas rows are h.width apart: in a 100-wide atlas, a cell at x 3, y 2
    // starts at texel 203.
    for (int row = 0; row < cell.height; ++row)
        if (!std::equal(fresh.pixels.begin() + row * cell.width,
                        fresh.pixels.begin() + (row + 1) * cell.width,
                        pixels.begin() + (cell.y + row) * h.width + cell.x))
            return nullptr;
    return std::make_unique<GlyphAtlas>(h.height, std::move(pixels), std::move(glyphs));
}

std::unique_ptr<GlyphAtlas> cachedAtlas(const Font& font, uint64_t stamp,
                                        const std::filesystem::path& file) {
    // An unreadable file arrives as an empty string, which fails at the header.
    if (auto kept = atlasFromBytes(readKept(file), font, stamp)) return kept;
    auto atlas = std::make_unique<GlyphAtlas>(font);
    platform::ReplacedFile out;
    // Without commit the destructor drops the new file and keeps the old one. The baked atlas is
    // returned whatever happens here.
    if (out.open(file) && out.write(atlasBytes(*atlas, stamp))) out.commit();
    return atlas;
}

}  // namespace host::render
