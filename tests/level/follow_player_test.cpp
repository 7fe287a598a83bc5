// The follow camera: ball position plus a world-space offset, its own rotation left alone.
#include <gtest/gtest.h>

#include "support/test_game.hpp"

namespace level_test {
namespace {

using testing_support::TestGame;

void expectAt(const host::Entity& e, host::Vec3 p) {
    EXPECT_NEAR(e.position().x, p.x, 1e-5f);
    EXPECT_NEAR(e.position().y, p.y, 1e-5f);
    EXPECT_NEAR(e.position().z, p.z, 1e-5f);
}

TEST(FollowPlayer, StandsAtBallPlusOffsetAndKeepsItsRotation) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Level Follow"));
    host::Entity& camera = g.entity("camera");
    const host::Quat look = camera.rotation();
    g.frames(1);
    expectAt(camera, {1, 5, -8});
    // Turning the ball and moving it: the offset does not turn with it.
    host::Entity& ball = g.entity("ball");
    ball.setEulerAngles({0, 90, 40});
    ball.setPosition({-3, 2, 7});
    g.frames(1);
    expectAt(camera, {-3, 7, -3});
    EXPECT_NEAR(std::abs(glm::dot(camera.rotation(), look)), 1, 1e-6f);
}

TEST(FollowPlayer, StaysWhereItIsWhenPlayerIsGone) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Level Follow"));
    g.frames(1);
    g->destroy(g.entity("ball"));
    g.frames(3);
    expectAt(g.entity("camera"), {1, 5, -8});
}

}  // namespace
}  // namespace level_test
