/*
 * Fills a square one-byte-per-texel image by evaluating a pattern at each texel centre.
 * proceduralTexture maps texels to u and v in 0..1, pattern turns them into a brightness, and the
 * noise case sums three layers of hashed lattice values.
 */
#include "host/render/procedural_texture.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace host::render {

namespace {

constexpr int kN = kTextureSize;
constexpr float kDark = 0.6f;  // the darker tone of two-tone patterns

// The same inputs give the same value on each run. Unsigned arithmetic wraps without undefined
// behaviour, and the low 24 bits fit a float exactly, so the result covers 0 to 1 with both ends
// included.
float hashToUnit(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Value noise on a lattice of `cells` per repeat, wrapped so the texture tiles.
float valueNoise(float u, float v, int cells, int seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        // Wraps lattice points, negative ones too: with 4 cells, 4 becomes 0 and -1 becomes 3. The
        // right edge thus blends towards the left edge's values.
        return hashToUnit((i % cells + cells) % cells, (j % cells + cells) % cells, seed);
    };
    // Smooth weights with no slope at the lattice points, which hides the cell edges: 0.25 becomes
    // 0.156 and 0.5 stays 0.5.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

float pattern(TextureKind kind, float u, float v) {
    switch (kind) {
        case TextureKind::None:
            return 1;
        case TextureKind::Checker:
            return ((u < 0.5f) != (v < 0.5f)) ? kDark : 1;
        case TextureKind::Stripes:
            return u < 0.5f ? 1 : kDark;
        case TextureKind::Grid: {
            constexpr float kLine = 1.0f / 16;
            const bool line = u < kLine || v < kLine;
            return line ? 0.45f : 1;
        }
        case TextureKind::Waves: {
            // Tiles because u advances the phase by a whole 2 per repeat and the sine of v returns
            // to its start. The level stays within 0.6 to 1.
            const float phase = 2 * u + 0.25f * std::sin(glm::two_pi<float>() * v);
            return 0.8f + 0.2f * std::sin(glm::two_pi<float>() * phase);
        }
        case TextureKind::Noise: {
            // The weights add up to 1, so n stays in 0..1 and the level in 0.55..1.
            const float n = 0.5f * valueNoise(u, v, 4, 1) + 0.3f * valueNoise(u, v, 8, 2) +
                            0.2f * valueNoise(u, v, 16, 3);
            return 0.55f + 0.45f * n;
        }
    }
    return 1;
}

}  // namespace

std::vector<uint8_t> proceduralTexture(TextureKind kind) {
    std::vector<uint8_t> out(static_cast<size_t>(kN) * kN);
    for (int y = 0; y < kN; ++y) {
        for (int x = 0; x < kN; ++x) {
            // Texel centres, so two-tone edges fall between texels.
            const float u = (static_cast<float>(x) + 0.5f) / kN;
            const float v = (static_cast<float>(y) + 0.5f) / kN;
            const float level = std::clamp(pattern(kind, u, v), 0.0f, 1.0f);
            // Rounds to the nearest step: 0.6 becomes 153 and 1 becomes 255.
            out[static_cast<size_t>(y) * kN + x] = static_cast<uint8_t>(std::lround(level * 255));
        }
    }
    return out;
}

}  // namespace host::render
