// The day-night cycle follows the game clock, not the scene's age.
#include <gtest/gtest.h>

#include <cmath>

#include "ballgame/engine/components/light.hpp"
#include "scenery/demo_time_of_day.hpp"
#include "scenery_test_support.hpp"
#include "support/test_game.hpp"

namespace scenery_test {
namespace {

using testing_support::TestGame;

using scenery_test::angleBetween;

float intensity(TestGame& g) {
    return g.entity("sun").getComponent<host::Light>()->intensity;
}

// The scene's sun starts at (50, 30, 20) with intensity 2; minAngle -15, cycle 10 s.
void expectSun(TestGame& g, float wantIntensity, float wantPitch) {
    EXPECT_NEAR(intensity(g), wantIntensity, 1e-4f);
    const host::Quat want = host::quatFromEuler(host::Vec3(wantPitch, 30, 0));
    EXPECT_LT(angleBetween(g.entity("sun").rotation(), want), 1e-2f);
}

TEST(DemoTimeOfDay, FollowsTheCycleFromTheAnglesItBeganWith) {
    struct Case {
        double gameTime;
        float intensity;
        float pitch;
    };
    const Case cases[] = {
        {0, 2, 50}, {2.5, 1, 17.5f}, {5, 0, -15}, {7.5, 1, 17.5f}, {10, 2, 50}, {20, 2, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameTime);
        TestGame g;
        ASSERT_TRUE(g.load("Test Scenery Daynight"));
        g.frames(1, 0.0f);  // begins at game time 0 and ticks there (the z angle goes)
        if (c.gameTime > 0) g.frames(1, static_cast<float>(c.gameTime));
        expectSun(g, c.intensity, c.pitch);
        EXPECT_EQ(g->device().environmentRefreshes(), c.gameTime > 0 ? 2 : 1);
    }
}

TEST(DemoTimeOfDay, ASceneLoadedLateBeginsInThePhaseOfTheGameClock) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Audio Volume"));
    g.frames(100, 0.25f);
    ASSERT_NEAR(g->time().gameTime, 25.0, 1e-9);
    ASSERT_TRUE(g.load("Test Scenery Daynight"));
    g.frames(1, 0.0f);
    expectSun(g, 0, -15);
}

TEST(DemoTimeOfDay, WithoutALightItDisablesItselfAndLeavesTheRotation) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Daynight"));
    host::Entity& e = g.entity("dark");
    const host::Quat start = e.rotation();
    g.frames(10, 0.3f);
    EXPECT_FALSE(g.script<game::DemoTimeOfDay>("dark").enabled());
    EXPECT_LT(angleBetween(e.rotation(), start), 1e-4f);
    EXPECT_EQ(g->device().environmentRefreshes(), 10);  // only the lit one asks
}

TEST(DemoTimeOfDay, KeepsRotatingWhenItsLightIsDestroyed) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Daynight"));
    g.frames(1, 0.0f);
    host::Entity& sun = g.entity("sun");
    auto& cycle = g.script<game::DemoTimeOfDay>("sun");
    // The light goes away with another entity: the reference reads unset, nothing crashes.
    host::Entity& lamp = g->createEntity("Lamp");
    cycle.lightSource = &g->add<host::Light>(lamp);
    g->destroy(lamp);
    g.frames(1, 5.0f);
    EXPECT_LT(angleBetween(sun.rotation(), host::quatFromEuler(host::Vec3(-15, 30, 0))), 1e-2f);
}

}  // namespace
}  // namespace scenery_test
