// Non-dynamic objects at rest sleep or stand static, yet sense and push exactly as if awake.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_scene.hpp"

namespace host_physics_test {

using namespace host;
using namespace host::physics;

namespace {

const char* motionName(Motion m) {
    return m == Motion::Static ? "Static" : "Kinematic";
}

// How a trigger came to stand where it stands; each leaves it at (1, 0, 0), half size 1.
struct Settling {
    const char* name;
    std::function<ObjectId(PhysicsWorld&, Motion)> settle;
};

ObjectDesc zoneDesc(glm::vec3 position, Motion motion) {
    ObjectDesc d = triggerDesc(position, {1, 1, 1}, 40);
    d.motion = motion;
    return d;
}

const Settling kSettlings[] = {
    {"StoodThere",
     [](PhysicsWorld& w, Motion m) {
         return w.add(zoneDesc({1, 0, 0}, m));
     }},
    {"MovedThere",
     [](PhysicsWorld& w, Motion m) {
         const ObjectId id = w.add(zoneDesc({1, 0, 6}, m));
         for (int i = 1; i <= 6; ++i) {
             w.setKinematicPose(id, {1, 0, 6.0f - i}, glm::quat(1, 0, 0, 0));
             w.step(kDt);
         }
         return id;
     }},
    {"TeleportedThere",
     [](PhysicsWorld& w, Motion m) {
         const ObjectId id = w.add(zoneDesc({1, 0, 6}, m));
         w.step(kDt);
         w.teleport(id, {1, 0, 0}, glm::quat(1, 0, 0, 0));
         return id;
     }},
    {"Regrown",
     [](PhysicsWorld& w, Motion m) {
         ObjectDesc d = zoneDesc({1, 0, 0}, m);
         d.scale = glm::vec3(0.1f);
         const ObjectId id = w.add(d);
         w.step(kDt);
         w.setScale(id, glm::vec3(1));
         return id;
     }},
    {"Reenabled",
     [](PhysicsWorld& w, Motion m) {
         const ObjectId id = w.add(zoneDesc({1, 0, 0}, m));
         w.setEnabled(id, false);
         w.step(kDt);
         w.setEnabled(id, true);
         return id;
     }},
};

// The step (from the ball's start) at which a ball crossing at 1 m/s enters a trigger
// settled so, long after it settled (asleep by then); -1 if it never does, -2 if twice.
int entryStep(const Settling& s, Motion motion) {
    PhysicsWorld world;
    world.setGravity({0, 0, 0});
    const ObjectId zone = s.settle(world, motion);
    run(world, 20);
    const ObjectId ball = world.add(ballDesc({-1.51f, 0, 0}, 50));
    world.setLinearVelocity(ball, {1, 0, 0});
    const Recorded r = run(world, 150);
    if (r.enters.empty()) return -1;
    if (r.enters.size() > 1) return -2;
    EXPECT_EQ(r.enters[0].trigger, zone);
    return r.enterSteps[0];
}

class TriggerAtRest : public ::testing::TestWithParam<Motion> {};

TEST_P(TriggerAtRest, SensesABallOnTheSameStepHoweverItSettled) {
    const int expected = entryStep(kSettlings[0], Motion::Kinematic);
    ASSERT_GT(expected, 0);
    for (const Settling& s : kSettlings) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(entryStep(s, GetParam()), expected);
    }
}

// A sleeping ball, and a trigger that comes around it in one of these ways: one entry at the
// next step, none after, and the ball sleeps on.
struct Arrival {
    const char* name;
    glm::vec3 start;  // where the trigger is added, before the ball falls asleep
    bool startDisabled;
    std::function<void(PhysicsWorld&, ObjectId)> arrive;
};

const Arrival kArrivals[] = {
    {"Moved",
     {6, 1, 0},
     false,
     [](PhysicsWorld& w, ObjectId id) {
         w.setKinematicPose(id, {0, 1, 0}, glm::quat(1, 0, 0, 0));
     }},
    {"Teleported",
     {6, 1, 0},
     false,
     [](PhysicsWorld& w, ObjectId id) {
         w.teleport(id, {0, 1, 0}, glm::quat(1, 0, 0, 0));
     }},
    {"Grown",
     {2.5f, 1, 0},
     false,
     [](PhysicsWorld& w, ObjectId id) { w.setScale(id, glm::vec3(3)); }},
    {"Enabled", {0, 1, 0}, true, [](PhysicsWorld& w, ObjectId id) { w.setEnabled(id, true); }},
};

TEST_P(TriggerAtRest, SensesASleepingBallItComesAround) {
    for (const Arrival& a : kArrivals) {
        SCOPED_TRACE(a.name);
        PhysicsWorld world;
        world.add(floorDesc());
        const ObjectId ball = world.add(ballDesc({0, 0.5f, 0}));
        ObjectDesc d = triggerDesc(a.start, {1, 1, 1});
        d.motion = GetParam();
        const ObjectId zone = world.add(d);
        if (a.startDisabled) world.setEnabled(zone, false);
        run(world, 20);
        world.sleep(ball);
        run(world, 20);  // the trigger sleeps too
        a.arrive(world, zone);
        world.step(kDt);
        ASSERT_EQ(world.triggerEnters().size(), 1u);
        EXPECT_EQ(world.triggerEnters()[0].other, ball);
        EXPECT_TRUE(run(world, 20).enters.empty());
        EXPECT_TRUE(world.sleeping(ball));
    }
}

INSTANTIATE_TEST_SUITE_P(Motions, TriggerAtRest,
                         ::testing::Values(Motion::Kinematic, Motion::Static),
                         [](const auto& info) { return std::string(motionName(info.param)); });

// A 6 x 6 platform whose top is y = 0, under a box put to sleep on it.
struct Platform {
    PhysicsWorld world;
    ObjectId platform;
    ObjectId box;

    explicit Platform(Motion motion) {
        ObjectDesc d;
        d.shape.kind = ShapeKind::Box;
        d.shape.halfExtents = {3.0f, 0.25f, 3.0f};
        d.position = {0, -0.25f, 0};
        d.motion = motion;
        platform = world.add(d);
        box = world.add(boxDesc({0, 0.5f, 0}, glm::vec3(0.5f)));
        run(world, 25);
        world.sleep(box);
    }
};

struct Push {
    const char* name;
    std::function<void(PhysicsWorld&, ObjectId, int)> act;  // before step i, from 1
};

const Push kPushes[] = {
    {"Slides",
     [](PhysicsWorld& w, ObjectId p, int i) {
         w.setKinematicPose(p, {kDt * i, -0.25f, 0}, glm::quat(1, 0, 0, 0));
     }},
    {"Turns",
     [](PhysicsWorld& w, ObjectId p, int i) {
         w.setKinematicPose(p, {-2, -0.25f, 0}, yaw(0.01f * i));
     }},
    {"Shrinks",
     [](PhysicsWorld& w, ObjectId p, int i) {
         if (i == 1) w.setScale(p, {1, 0.2f, 1});  // the top drops to -0.2
     }},
    {"JumpsAway",
     [](PhysicsWorld& w, ObjectId p, int i) {
         if (i == 1) w.teleport(p, {10, -0.25f, 0}, glm::quat(1, 0, 0, 0));
     }},
    {"Disappears",
     [](PhysicsWorld& w, ObjectId p, int i) {
         if (i == 1) w.setEnabled(p, false);
     }},
};

// A static piece is kinematic from its first move on: the same calls give the same bits.
TEST(StaticPiece, MovedByCodeActsExactlyAsAKinematicOne) {
    for (const Push& push : kPushes) {
        SCOPED_TRACE(push.name);
        Platform fixed(Motion::Static);
        Platform moving(Motion::Kinematic);
        for (int i = 1; i <= 60; ++i) {
            for (Platform* p : {&fixed, &moving}) {
                push.act(p->world, p->platform, i);
                p->world.step(kDt);
            }
        }
        EXPECT_FALSE(fixed.world.sleeping(fixed.box)) << "the move woke the box";
        EXPECT_GT(glm::length(fixed.world.position(fixed.box) - glm::vec3(0, 0.5f, 0)), 0.05f);
        EXPECT_EQ(fixed.world.position(fixed.box), moving.world.position(moving.box));
        EXPECT_EQ(fixed.world.rotation(fixed.box), moving.world.rotation(moving.box));
        EXPECT_EQ(fixed.world.position(fixed.platform), moving.world.position(moving.platform));
    }
}

TEST(StaticPiece, NeverMovedHoldsWhatRestsOnItAndHasNoMass) {
    Platform p(Motion::Static);
    p.world.wake(p.box);
    run(p.world, 100);
    EXPECT_NEAR(p.world.position(p.box).y, 0.5f, 0.01f);
    EXPECT_EQ(p.world.mass(p.platform), 0.0f);
    EXPECT_EQ(p.world.linearVelocity(p.platform), glm::vec3(0));
    // Posed where it already is: still nothing moves.
    p.world.setKinematicPose(p.platform, {0, -0.25f, 0}, glm::quat(1, 0, 0, 0));
    p.world.step(kDt);
    EXPECT_EQ(p.world.linearVelocity(p.platform), glm::vec3(0));
}

}  // namespace
}  // namespace host_physics_test
