// The hazard zone: whatever enters goes back to the respawn point, moving as it was.
#include <gtest/gtest.h>

#include "ballgame/engine/components/physics_body.hpp"
#include "support/test_game.hpp"

namespace level_test {
namespace {

using testing_support::TestGame;

// The scene has no gravity, so a velocity set here is the one the zone must keep.
class RespawnZone : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.load("Test Level Respawn")); }
    // Runs frames until the device has vibrated `count` times in all; false if it never did.
    bool untilVibrations(int count) {
        for (int i = 0; i < 300 && g->device().vibrations() < count; ++i) g.frames(1);
        return g->device().vibrations() == count;
    }
    host::PhysicsBody& body(const char* id) {
        return *g.entity(id).getComponent<host::PhysicsBody>();
    }
    static void expectAt(const host::Entity& e, host::Vec3 p) {
        EXPECT_NEAR(e.position().x, p.x, 1e-3f);
        EXPECT_NEAR(e.position().y, p.y, 1e-3f);
        EXPECT_NEAR(e.position().z, p.z, 1e-3f);
    }
    TestGame g;
};

TEST_F(RespawnZone, FallingBallIsPutAtPointStillFallingAtSameSpeed) {
    host::Entity& ball = g.entity("ball");
    const host::Quat turn = ball.rotation();
    body("ball").setVelocity({0, -12, 0});
    ASSERT_TRUE(untilVibrations(1));
    expectAt(ball, g.entity("point").position());
    EXPECT_NEAR(body("ball").velocity().y, -12, 1e-3f);
    EXPECT_NEAR(std::abs(glm::dot(ball.rotation(), turn)), 1, 1e-5f);
    EXPECT_EQ(g->log().count("vibrez"), 1u);
    g.frames(1);
    EXPECT_LT(ball.position().y, 3) << "it goes on falling from the point";
}

TEST_F(RespawnZone, EveryEntryActsAgainAtThePointsPositionThen) {
    host::Entity& ball = g.entity("ball");
    body("ball").setVelocity({0, -12, 0});
    ASSERT_TRUE(untilVibrations(1));
    // The point moves while the ball falls again: the next entry uses where it is now.
    g.entity("point").setPosition({-4, 2, 6});
    ASSERT_TRUE(untilVibrations(2));
    expectAt(ball, {-4, 2, 6});
    EXPECT_NEAR(body("ball").velocity().y, -12, 1e-3f);
    EXPECT_EQ(g->log().count("vibrez"), 2u);
}

TEST_F(RespawnZone, MovesAnyBodyNotOnlyTheBall) {
    body("crate").setVelocity({0, -8, 0});
    ASSERT_TRUE(untilVibrations(1));
    expectAt(g.entity("crate"), g.entity("point").position());
    EXPECT_NEAR(body("crate").velocity().y, -8, 1e-3f);
    EXPECT_NEAR(g.entity("ball").position().y, -6, 1e-3f) << "the idle ball stays put";
}

TEST_F(RespawnZone, PointGoneMeansNothingHappens) {
    g->destroy(g.entity("point"));
    body("ball").setVelocity({0, -12, 0});
    g.frames(60);
    EXPECT_EQ(g->device().vibrations(), 0);
    EXPECT_LT(g.entity("ball").position().y, -9);
}

// A ball that lands on the seam of two zones enters both in one step: the first puts it back,
// and the second no longer touches it there.
TEST(RespawnZoneSeam, BallFallingIntoTwoZonesAtOnceRespawnsOnce) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Level Respawn Seam"));
    host::Entity& ball = g.entity("ball");
    ball.getComponent<host::PhysicsBody>()->setVelocity({0, -12, 0});
    for (int i = 0; i < 120 && g->device().vibrations() == 0; ++i) g.frames(1);
    g.frames(30);
    EXPECT_EQ(g->device().vibrations(), 1);
    EXPECT_EQ(g->log().count("vibrez"), 1u);
    EXPECT_NEAR(std::abs(ball.position().x), 60, 1e-3f) << "at one of the two points";
}

}  // namespace
}  // namespace level_test
