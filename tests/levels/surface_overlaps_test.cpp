// The check for surfaces drawn on top of one another, on a scene of floors that meet as a
// level's do: it names the pairs that flicker and none of the pairs that merely touch.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "levels/surface_overlaps.hpp"
#include "support/test_game.hpp"

namespace levels_test {
namespace {

TEST(SurfaceOverlaps, NamesOnlyFacesThatShareAPlaneAndOverlap) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("Test Levels Surfaces"));
    EXPECT_THAT(
        levels_test::coplanarOverlaps(g.host()),
        ::testing::UnorderedElementsAre("'path' and 'pad' have overlapping faces in one plane",
                                        "'floor' and 'sea' have overlapping faces in one plane"));
}

}  // namespace
}  // namespace levels_test
