// Wandering fairy dust and the meteor's single push.
#include <gtest/gtest.h>

#include "scenery/fairy_dust_random_position.hpp"
#include "scenery_test_support.hpp"
#include "support/test_game.hpp"

namespace scenery_test {
namespace {

using testing_support::TestGame;

using scenery_test::body;

TEST(FairyDust, EqualBoundsAlwaysTargetOnePointNearTheStart) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Fairy"));
    g.frames(1, 0.02f);
    auto& dust = g.script<game::FairyDustRandomPosition>("dust");
    EXPECT_FLOAT_EQ(body(g, "dust").drag(), 1.0f);
    EXPECT_EQ(dust.centre(), host::Vec3(0, 5, 0));
    for (int second = 0; second < 3; ++second) {
        EXPECT_EQ(dust.target(), host::Vec3(1, 7, 3));
        g.frames(50, 0.02f);
    }
}

TEST(FairyDust, DrawsXYZInOrderWithBothBoundsIncluded) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Fairy"));
    g->random().reseed(99);
    host::Random reference(99);
    auto nextOffset = [&] {
        const float x = reference.range(-1.0f, 1.0f);
        const float y = reference.range(-2.0f, 2.0f);
        const float z = reference.range(-3.0f, 3.0f);
        return host::Vec3(x, y, z);
    };
    g.frames(1, 0.02f);
    auto& wander = g.script<game::FairyDustRandomPosition>("wander");
    // At time 0 the steady dust draws its three numbers first (scene order).
    for (int i = 0; i < 3; ++i) reference.range(1.0f, 1.0f);
    EXPECT_EQ(wander.target(), wander.centre() + nextOffset());
    // At 0.5 s only the wanderer picks again.
    g.frames(30, 0.02f);
    EXPECT_EQ(wander.target(), wander.centre() + nextOffset());
}

TEST(FairyDust, SteersUpToExactlyTheSpeedLimit) {
    struct Case {
        host::Vec3 velocity;
        bool steered;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},
        {{3, 4, 0}, true},      // exactly the limit of 5
        {{3, 4.01f, 0}, false}  // just above it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << "," << c.velocity.y);
        TestGame g;
        ASSERT_TRUE(g.load("Test Scenery Fairy"));
        g.frames(1, 0.02f);  // the first pick happens after this frame's physics
        body(g, "dust").setVelocity(c.velocity);
        g.frames(1, 0.02f);
        // The target lies mostly along +z; only steering gives the body a z speed.
        const float vz = body(g, "dust").velocity().z;
        if (c.steered)
            EXPECT_GT(vz, 0.1f);
        else
            EXPECT_NEAR(vz, 0.0f, 1e-5f);
    }
}

TEST(FairyMeteor, PushesOnceWithTheUnscaledDirectionTimesStrength) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Fairy"));
    g.frames(1, 0.02f);
    // Continuous force (0, 6, 0) on mass 1 over one step of 0.02 s.
    EXPECT_NEAR(body(g, "meteor").velocity().y, 0.12f, 1e-4f);
    g.frames(10, 0.02f);
    EXPECT_NEAR(body(g, "meteor").velocity().y, 0.12f, 1e-4f) << "pushed again";
}

}  // namespace
}  // namespace scenery_test
