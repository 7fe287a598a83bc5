// Kinematic objects moved by code: their velocity, carrying and pushing dynamic bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.hpp"

namespace host_physics_test {

using namespace host;
using namespace host::physics;

namespace {

// A 6 x 6 platform whose top is y = 0.
ObjectDesc platformDesc() {
    ObjectDesc d;
    d.shape.kind = ShapeKind::Box;
    d.shape.halfExtents = {3.0f, 0.25f, 3.0f};
    d.position = {0, -0.25f, 0};
    return d;
}

TEST(PhysicsKinematic, VelocityComesFromTheMoveAndStopsWithIt) {
    PhysicsWorld world;
    const ObjectId platform = world.add(platformDesc());
    world.setKinematicPose(platform, {0.02f, -0.25f, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(world.position(platform), glm::vec3(0, -0.25f, 0)) << "moves at the next step";
    world.step(kDt);
    EXPECT_EQ(world.position(platform), glm::vec3(0.02f, -0.25f, 0));
    EXPECT_NEAR(world.linearVelocity(platform).x, 1.0f, 1e-4f);
    world.setKinematicPose(platform, {0.02f, -0.25f, 0}, yaw(0.01f));
    world.step(kDt);
    // Bullet gets the angle back from a float quaternion: about 0.5 % off for so small a turn.
    EXPECT_NEAR(world.angularVelocity(platform).y, 0.5f, 0.01f);
    world.step(kDt);  // no new pose: it stands still
    EXPECT_EQ(world.linearVelocity(platform), glm::vec3(0));
    EXPECT_EQ(world.angularVelocity(platform), glm::vec3(0));
}

class PhysicsCarry : public ::testing::TestWithParam<bool> {};

// Turning about y at 0.5 rad/s for 2 s carries a body resting 2 m off-centre round by 1 rad.
TEST_P(PhysicsCarry, TurningPlatformCarriesWhatRestsOnIt) {
    const bool ball = GetParam();
    PhysicsWorld world;
    const ObjectId platform = world.add(platformDesc());
    ObjectDesc riderDesc = ball ? ballDesc({2, 0.5f, 0}) : boxDesc({2, 0.5f, 0}, glm::vec3(0.5f));
    if (ball) riderDesc.rollingFriction = 0.5f;
    const ObjectId rider = world.add(riderDesc);
    run(world, 25);

    const float omega = 0.5f;
    for (int i = 1; i <= 100; ++i) {
        world.setKinematicPose(platform, {0, -0.25f, 0}, yaw(omega * kDt * i));
        world.step(kDt);
    }
    const glm::vec3 p = world.position(rider);
    const float angle = std::atan2(-p.z, p.x);  // a turn about +y takes +x towards -z
    EXPECT_NEAR(angle, 1.0f, 0.1f);
    EXPECT_NEAR(std::hypot(p.x, p.z), 2.0f, 0.15f);
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Riders, PhysicsCarry, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ball" : "Box"; });

TEST(PhysicsKinematic, SlidingPlatformDragsARestingBoxAlong) {
    PhysicsWorld world;
    const ObjectId platform = world.add(platformDesc());
    const ObjectId box = world.add(boxDesc({0, 0.5f, 0}, glm::vec3(0.5f)));
    run(world, 25);
    // Asleep first: the move has to wake it.
    world.sleep(box);
    float xHalfway = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        world.setKinematicPose(platform, {1.0f * kDt * i, -0.25f, 0}, glm::quat(1, 0, 0, 0));
        world.step(kDt);
        if (i == 50) xHalfway = world.position(box).x;
    }
    // It slips while friction brings it up to speed, then rides along.
    EXPECT_GT(xHalfway, 0.6f);
    EXPECT_NEAR(world.position(box).x - xHalfway, 1.0f, 0.02f);
    EXPECT_NEAR(world.linearVelocity(box).x, 1.0f, 0.01f);

    // When the platform stops, friction stops the box within a short slide.
    const float xStop = world.position(box).x;
    run(world, 50);
    EXPECT_GT(world.position(box).x, xStop);
    EXPECT_LT(world.position(box).x, xStop + 0.2f);
    EXPECT_NEAR(world.linearVelocity(box).x, 0.0f, 0.01f);
}

TEST(PhysicsKinematic, MovingWallPushesABox) {
    PhysicsWorld world;
    world.add(floorDesc());
    ObjectDesc wallDesc;
    wallDesc.shape.kind = ShapeKind::Box;
    wallDesc.shape.halfExtents = {0.25f, 1.0f, 2.0f};
    wallDesc.position = {-1.0f, 1.0f, 0};
    const ObjectId wall = world.add(wallDesc);
    const ObjectId box = world.add(boxDesc({0.5f, 0.5f, 0}, glm::vec3(0.5f)));
    run(world, 25);
    world.sleep(box);
    for (int i = 1; i <= 100; ++i) {
        world.setKinematicPose(wall, {-1.0f + 2.0f * kDt * i, 1.0f, 0}, glm::quat(1, 0, 0, 0));
        world.step(kDt);
    }
    // The wall ends at x = 3, its face at 3.25; the box is ahead of it.
    EXPECT_GT(world.position(box).x, 3.25f + 0.45f);
}

TEST(PhysicsKinematic, TeleportIsNotAMove) {
    PhysicsWorld world;
    const ObjectId platform = world.add(platformDesc());
    const ObjectId box = world.add(boxDesc({0, 0.5f, 0}, glm::vec3(0.5f)));
    run(world, 25);
    world.teleport(platform, {0.5f, -0.25f, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(world.position(platform), glm::vec3(0.5f, -0.25f, 0));
    world.step(kDt);
    EXPECT_EQ(world.linearVelocity(platform), glm::vec3(0));
    EXPECT_NEAR(world.position(box).x, 0.0f, 0.01f);
}

TEST(PhysicsKinematic, PoseIsIgnoredForDynamicBodies) {
    PhysicsWorld world;
    const ObjectId ball = world.add(ballDesc({0, 5, 0}));
    world.setKinematicPose(ball, {10, 10, 10}, glm::quat(1, 0, 0, 0));
    world.step(kDt);
    EXPECT_LT(world.position(ball).x, 1e-6f);
}

TEST(PhysicsKinematic, PoseSetWhileDisabledIsTakenWithoutAMove) {
    PhysicsWorld world;
    const ObjectId platform = world.add(platformDesc());
    const ObjectId box = world.add(boxDesc({0, 0.5f, 0}, glm::vec3(0.5f)));
    run(world, 25);
    world.setEnabled(platform, false);
    world.setKinematicPose(platform, {0.3f, -0.25f, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(world.position(platform), glm::vec3(0.3f, -0.25f, 0));
    world.setEnabled(platform, true);
    world.step(kDt);
    EXPECT_EQ(world.linearVelocity(platform), glm::vec3(0));
    // Had the jump counted as a move, the box would be kicked at 15 m/s.
    EXPECT_NEAR(world.linearVelocity(box).x, 0.0f, 0.1f);
}

TEST(PhysicsKinematic, RemovingTheGroundWakesWhatSleptOnIt) {
    PhysicsWorld world;
    const ObjectId ground = world.add(platformDesc());
    const ObjectId kept = world.add(platformDesc());
    world.teleport(kept, {0, -5.25f, 0}, glm::quat(1, 0, 0, 0));
    const ObjectId box = world.add(boxDesc({0, 0.5f, 0}, glm::vec3(0.5f)));
    run(world, 25);
    world.sleep(box);
    world.remove(ground);
    run(world, 100);
    EXPECT_NEAR(world.position(box).y, -4.5f, 0.05f);
}

TEST(PhysicsKinematic, DisablingTheGroundWakesWhatSleptOnIt) {
    PhysicsWorld world;
    const ObjectId ground = world.add(platformDesc());
    const ObjectId box = world.add(boxDesc({0, 0.5f, 0}, glm::vec3(0.5f)));
    run(world, 25);
    world.sleep(box);
    world.setEnabled(ground, false);
    run(world, 25);
    EXPECT_LT(world.position(box).y, 0.0f);
}

}  // namespace
}  // namespace host_physics_test
