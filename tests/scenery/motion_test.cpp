// Spin's fixed step per frame and Orbit's frame-rate independent circle.
#include <gtest/gtest.h>

#include <cmath>

#include "scenery/spin.hpp"
#include "scenery_test_support.hpp"
#include "support/test_game.hpp"

namespace scenery_test {
namespace {

using testing_support::TestGame;

using scenery_test::angleBetween;

TEST(Spin, StepIsFixedByTheFirstFrameAndTakenAboutTheOwnAxis) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Motion"));
    host::Entity& e = g.entity("spinner");
    const host::Quat start = e.rotation();
    g.frames(1, 0.02f);
    EXPECT_FLOAT_EQ(g.script<game::Spin>("spinner").degreesPerFrame(), 7.2f);
    // However long the later frames, each turns the same 7.2 degrees about the own y axis
    // (pitched 90 degrees, so it is not the world's y).
    int turns = 1;
    for (float dt : {0.5f, 0.001f, 1.0f / 30.0f, 0.25f}) {
        g.frames(1, dt);
        ++turns;
        const host::Quat expected = start * host::angleAxis(7.2f * turns, host::Vec3(0, 1, 0));
        EXPECT_LT(angleBetween(e.rotation(), expected), 1e-2f) << "after frame of " << dt;
    }
    const host::Quat worldAxisTurn = host::angleAxis(7.2f * turns, host::Vec3(0, 1, 0)) * start;
    EXPECT_GT(angleBetween(e.rotation(), worldAxisTurn), 1.0f);
}

TEST(Orbit, CirclesTheWorldAxisAndReturnsAfterThirtySixSeconds) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Motion"));
    host::Entity& e = g.entity("orbiter");
    const host::Quat start = e.rotation();
    for (int i = 0; i < 90; ++i) {
        g.frames(1, 0.1f);
        const host::Vec3 p = e.position();
        ASSERT_NEAR(std::hypot(p.x, p.z), 5.0f, 1e-3f);
        ASSERT_NEAR(p.y, 1.0f, 1e-5f);
    }
    // A quarter turn after 9 s: counter-clockwise seen from above.
    EXPECT_NEAR(e.position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.position().z, -5.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(e.rotation(), start), 90.0f, 1e-2f);
    // The rest of the way in frames of another length.
    for (int i = 0; i < 270 * 2; ++i) g.frames(1, 0.05f);
    EXPECT_NEAR(e.position().x, 5.0f, 2e-3f);
    EXPECT_NEAR(e.position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(e.position().z, 0.0f, 2e-3f);
    EXPECT_LT(angleBetween(e.rotation(), start), 2e-2f);
}

}  // namespace
}  // namespace scenery_test
