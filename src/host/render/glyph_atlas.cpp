/*
 * Packs the distance fields of a font's glyphs into one image, a byte per pixel, and records where
 * each glyph lies. The fields are baked in parallel first, then sorted and placed on shelves from
 * the top down. Pixels are copied last, because the image's height is known only once all glyphs
 * have a place. An atlas can also be made from finished pixels and places, which are taken as they
 * are.
 */
#include "host/render/glyph_atlas.hpp"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "host/render/font.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace host::render {

namespace {

constexpr int kGap = 1;  // keeps linear filtering from pulling in a neighbour

unsigned usableCores() {
#if defined(__EMSCRIPTEN__)
    return 1;  // a page built without threads
#elif defined(__linux__)
    // The cores this process may run on, not the machine's.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
#else
    return std::thread::hardware_concurrency();
#endif
}

// Runs bake(0) .. bake(count - 1), spread over the cores: the distance fields are most of the
// time to the first drawn frame, and each glyph's is its own.
template <class Bake>
void bakeAll(size_t count, const Bake& bake) {
    // Handing out indices through one counter gives each to exactly one thread, and a slow glyph
    // holds up only the thread baking it. bake must bear being called from several threads at
    // once.
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) bake(i);
    };
    // The calling thread counts as one, so 8 cores start 7 helpers. A core count of 0, which
    // hardware_concurrency gives when it cannot tell, starts none.
    const unsigned helpers = std::min(usableCores(), 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < helpers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer helpers, the same result
        }
    }
    // The caller works too, so the job gets done even if no helper could be started.
    work();
    // The helpers use next and bake by reference, so they must end before this returns.
    for (std::thread& t : threads) t.join();
}

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font) {
    struct Baked {
        char32_t cp;
        GlyphBitmap bitmap;
    };
    const std::vector<char32_t>& cps = font.codepoints();
    // Sized before the baking, so each thread writes its own element and nothing moves under it.
    std::vector<GlyphBitmap> bitmaps(cps.size());
    bakeAll(bitmaps.size(),
            [&](size_t i) { bitmaps[i] = font.renderSdf(cps[i], kBakeSize, kPadding); });
    std::vector<Baked> baked;
    // Glyphs without pixels get no place, and find returns nullptr for them.
    for (size_t i = 0; i < cps.size(); ++i)
        if (bitmaps[i].width > 0 && bitmaps[i].height > 0)
            baked.push_back({cps[i], std::move(bitmaps[i])});
    // Tallest first packs shelves tighter.
    std::sort(baked.begin(), baked.end(), [](const Baked& a, const Baked& b) {
        // Equal heights go by code point, so the same glyphs get the same layout on each run.
        return a.bitmap.height != b.bitmap.height ? a.bitmap.height > b.bitmap.height : a.cp < b.cp;
    });
    int x = kGap, y = kGap, shelf = 0;
    for (const Baked& b : baked) {
        // The width needed includes the gap on the right. A new shelf starts below the tallest
        // glyph of the last one.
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
    // With no glyphs at all this still gives 2, the gaps above and below.
    height_ = y + shelf + kGap;
    pixels_.assign(static_cast<size_t>(kWidth) * static_cast<size_t>(height_), 0);
    for (const Baked& b : baked) {
        const AtlasGlyph& g = glyphs_.at(b.cp);
        for (int row = 0; row < g.height; ++row) {
            // The glyph's rows are packed at its own width, while the atlas steps kWidth bytes per
            // row.
            std::copy_n(b.bitmap.pixels.begin() + row * g.width, g.width,
                        pixels_.begin() + (g.y + row) * kWidth + g.x);
        }
    }
}

GlyphAtlas::GlyphAtlas(int height, std::vector<uint8_t> pixels,
                       std::unordered_map<char32_t, AtlasGlyph> glyphs)
    : height_(height), pixels_(std::move(pixels)), glyphs_(std::move(glyphs)) {}

const AtlasGlyph* GlyphAtlas::find(char32_t cp) const {
    const auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace host::render
