/*
 * Checks the single-channel square textures that proceduralTexture generates. One test runs over
 * kAllTextureKinds for size and tonal range; the others sample chosen texels to prove the checker
 * layout and that smooth patterns tile.
 */
#include "host/render/procedural_texture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

// Texels are stored row by row, one byte each; x and y must both be below kTextureSize.
uint8_t at(const std::vector<uint8_t>& t, int x, int y) {
    return t[static_cast<size_t>(y) * kTextureSize + x];
}

TEST(ProceduralTexture, NoneIsWhiteAndOthersHaveTwoTonesAtLeast) {
    for (TextureKind kind : kAllTextureKinds) {
        const auto t = proceduralTexture(kind);
        ASSERT_EQ(t.size(), static_cast<size_t>(kTextureSize) * kTextureSize);
        const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
        if (kind == TextureKind::None) {
            EXPECT_EQ(*lo, 255);
        } else {
            EXPECT_GE(*hi, 240) << static_cast<int>(kind);  // colour shows near full strength
            EXPECT_LT(*lo, 200) << static_cast<int>(kind);
        }
    }
}

TEST(ProceduralTexture, CheckerHasTwoByTwoSquaresPerRepeat) {
    const auto t = proceduralTexture(TextureKind::Checker);
    // Two squares per side make each h wide, so q and q + h are their centres, away from the
    // edges. For a size of 64 the samples would fall at 16 and 48.
    const int q = kTextureSize / 4, h = kTextureSize / 2;
    EXPECT_EQ(at(t, q, q), at(t, q + h, q + h));
    EXPECT_EQ(at(t, q + h, q), at(t, q, q + h));
    EXPECT_NE(at(t, q, q), at(t, q + h, q));
}

// Smooth patterns must not show a seam where one repeat meets the next.
TEST(ProceduralTexture, SmoothPatternsWrapWithoutSeams) {
    for (TextureKind kind : {TextureKind::Waves, TextureKind::Noise}) {
        const auto t = proceduralTexture(kind);
        // Largest brightness step between neighbours inside the texture, and across its wrapped
        // edges, both along rows and along columns.
        int inner = 0, seam = 0;
        for (int i = 0; i < kTextureSize; ++i) {
            for (int j = 1; j < kTextureSize; ++j) {
                inner = std::max({inner, std::abs(at(t, j, i) - at(t, j - 1, i)),
                                  std::abs(at(t, i, j) - at(t, i, j - 1))});
            }
            seam = std::max({seam, std::abs(at(t, 0, i) - at(t, kTextureSize - 1, i)),
                             std::abs(at(t, i, 0) - at(t, i, kTextureSize - 1))});
        }
        // The limit is relative because a steep pattern has large steps everywhere; the extra 1
        // allows for a rounding difference.
        EXPECT_LE(seam, inner + 1) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace host_render_test
