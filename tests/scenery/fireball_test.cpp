// Fireball: the push, the flying and burst states of its effects, and the force kinds.
#include <gtest/gtest.h>

#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/components/physics_body.hpp"
#include "scenery/fireball.hpp"
#include "scenery_test_support.hpp"
#include "support/test_game.hpp"

namespace scenery_test {
namespace {

using testing_support::TestGame;

using scenery_test::body;

// The scene holds two fireballs: "lit", which has flame, smoke and explosion effects and is pushed
// at the start, and "bare", which has none and waits for a call to Push. The tests advance physics
// in frames of 0.02 s and read back body velocity, sleep state and emitter state. Push scales its
// direction to unit length, so the magnitude alone sets the strength, and forceMode must be chosen
// before the call.
bool emitting(TestGame& g, const std::string& id) {
    return g.entity(id).getComponent<host::ParticleEmitter>()->emitting();
}

TEST(Fireball, WithEffectsFliesLitAndBurstsOnImpact) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Fireball"));
    g.frames(1, 0.02f);
    // Flying: flame and smoke on, explosion off, pushed at unit direction times magnitude.
    EXPECT_TRUE(g.entity("flame").activeSelf());
    EXPECT_TRUE(g.entity("smoke").activeSelf());
    EXPECT_FALSE(g.entity("boom").activeSelf());
    EXPECT_NEAR(body(g, "lit").velocity().y, -4.0f, 1e-3f);

    // 60 frames are 1.2 s, which at 4 units per second allows up to 4.8 units of travel, enough to
    // reach the ground and burst.
    g.frames(60, 0.02f);
    EXPECT_TRUE(body(g, "lit").isSleeping());
    EXPECT_FALSE(emitting(g, "flame"));
    EXPECT_FALSE(emitting(g, "sparks")) << "child emitters stop too";
    EXPECT_FALSE(emitting(g, "smoke"));
    EXPECT_TRUE(g.entity("boom").activeSelf());

    // Switched off and on (a showcase replay): lit again, no second push.
    g.entity("lit").setActive(false);
    g.entity("lit").setActive(true);
    EXPECT_TRUE(emitting(g, "flame"));
    EXPECT_FALSE(g.entity("boom").activeSelf());
    g.frames(5, 0.02f);
    // A second push would show here as a speed of about -4 again.
    EXPECT_NEAR(body(g, "lit").velocity().y, 0.0f, 1e-3f);
}

TEST(Fireball, WithoutEffectsACollisionOnlyPutsItToSleep) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Fireball"));
    g.frames(30, 0.02f);
    host::Entity& bare = g.entity("bare");
    EXPECT_NEAR(bare.position().y, 3.0f, 1e-4f) << "no push without pushOnAwake";
    auto& fireball = g.script<game::Fireball>("bare");
    // VelocityChange ignores mass, so the push gives 5 units per second downwards. In the 1.2 s
    // that follow, the ball could cover 6 units, more than its height of 3.
    fireball.forceMode = host::ForceMode::VelocityChange;
    fireball.Push({0, -3, 0}, 5);
    g.frames(60, 0.02f);
    EXPECT_TRUE(body(g, "bare").isSleeping());
    EXPECT_LT(bare.position().y, 1.0f);
}

TEST(Fireball, PushAppliesTheChosenForceKind) {
    // Mass 2, one physics step of 0.02 s after the push of magnitude 10.
    struct Case {
        host::ForceMode mode;
        float speed;
    };
    // Mass divides the first two kinds and the time step scales the first and last. The expected
    // speeds are 0.1, 5, 10 and 0.2.
    const Case cases[] = {{host::ForceMode::Force, 10.0f / 2 * 0.02f},
                          {host::ForceMode::Impulse, 10.0f / 2},
                          {host::ForceMode::VelocityChange, 10.0f},
                          {host::ForceMode::Acceleration, 10.0f * 0.02f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TestGame g;
        ASSERT_TRUE(g.load("Test Scenery Fireball"));
        g.frames(1, 0.02f);
        auto& fireball = g.script<game::Fireball>("bare");
        fireball.forceMode = c.mode;
        fireball.Push({3, 0, 4}, 10);
        g.frames(1, 0.02f);
        const host::Vec3 v = body(g, "bare").velocity();
        // The direction (3, 0, 4) has length 5, so its unit form is (0.6, 0, 0.8). An impulse of
        // 10 on mass 2 thus gives 3 along x and 4 along z.
        EXPECT_NEAR(v.x, c.speed * 0.6f, 1e-3f);
        EXPECT_NEAR(v.z, c.speed * 0.8f, 1e-3f);
    }
}

TEST(Fireball, AZeroDirectionGivesNoForce) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Fireball"));
    g.frames(1, 0.02f);
    auto& fireball = g.script<game::Fireball>("bare");
    fireball.forceMode = host::ForceMode::VelocityChange;
    fireball.Push({0, 0, 0}, 10);
    g.frames(1, 0.02f);
    // Dividing a zero vector by its length would give NaN, which equals nothing, so this
    // comparison rules that out as well.
    EXPECT_EQ(body(g, "bare").velocity(), host::Vec3(0));
}

}  // namespace
}  // namespace scenery_test
