// Trigger entries and contact beginnings: once per real entry, never early, in order.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_scene.hpp"

namespace host_physics_test {

using namespace host;
using namespace host::physics;

namespace {

// Gravity off: a ball moving along x at 1 m/s towards a trigger whose near face is x = 0.
struct Corridor : ::testing::Test {
    PhysicsWorld world;
    ObjectId trigger;
    ObjectId ball;

    void SetUp() override {
        world.setGravity({0, 0, 0});
        // Centred at x = 1 with a half extent of 1, so it spans x = 0 to 2.
        trigger = world.add(triggerDesc({1, 0, 0}, {1, 1, 1}, 40));
        // The ball's front starts at -1.51 + 0.5 = -1.01. With 0.02 m a step, the limit used in
        // the first test, it goes from -0.01 to 0.01 and does not stop exactly on the face, where
        // rounding would decide the result.
        ball = world.add(ballDesc({-1.51f, 0, 0}, 50));
        world.setLinearVelocity(ball, {1, 0, 0});
    }
};

TEST_F(Corridor, EntryFiresOnceWhenTheBallReallyOverlaps) {
    int fired = 0;
    for (int i = 0; i < 200; ++i) {
        // Read before the step, because the entry is judged on the pose the step starts from.
        const float xBefore = world.position(ball).x;
        world.step(kDt);
        for (const TriggerEnter& e : world.triggerEnters()) {
            ++fired;
            EXPECT_EQ(e.trigger, trigger);
            EXPECT_EQ(e.other, ball);
            EXPECT_EQ(e.triggerUser, 40u);
            EXPECT_EQ(e.otherUser, 50u);
            // The step tests the pose it starts from; a box test would fire centimetres early.
            EXPECT_GE(xBefore + 0.5f, 0.0f);
            // One step's travel at 1 m/s plus a little for rounding: the entry must come at the
            // first step that starts with an overlap.
            EXPECT_LT(xBefore + 0.5f, 0.02f + 1e-4f);
        }
        // Overlapping a trigger is reported as an entry only, not as a contact.
        EXPECT_TRUE(world.contactBegins().empty());
    }
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(world.position(ball).x, -1.51f + 200 * kDt, 1e-3f)
        << "a trigger does not slow the ball";
}

TEST_F(Corridor, LeavingAndComingBackFiresAgain) {
    Recorded r = run(world, 250);  // through and out the far side (x = 2)
    // The ball is clear of the trigger only once its centre passes 2 + 0.5 = 2.5. Without this
    // check the way back might not be a new entry.
    ASSERT_GT(world.position(ball).x, 2.6f);
    world.setLinearVelocity(ball, {-1, 0, 0});
    Recorded back = run(world, 250);
    EXPECT_EQ(r.enters.size(), 1u);
    EXPECT_EQ(back.enters.size(), 1u);
}

TEST_F(Corridor, StayingInsideFiresNothingMoreEvenAsleep) {
    // Carries the ball into the trigger. The entry itself happens in this run, whose record is
    // dropped.
    run(world, 100);
    world.setLinearVelocity(ball, {0, 0, 0});
    Recorded r = run(world, 200);
    world.sleep(ball);
    r = run(world, 50);
    EXPECT_TRUE(r.enters.empty());
}

TEST_F(Corridor, TeleportIntoTheTriggerCountsAtTheNextStep) {
    run(world, 5);
    world.setLinearVelocity(ball, {0, 0, 0});
    world.teleport(ball, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    // The teleport reports nothing itself; the step after it finds the overlap.
    world.step(kDt);
    ASSERT_EQ(world.triggerEnters().size(), 1u);
    // Out and back in between two steps is no entry; out for a step and back in is one.
    world.teleport(ball, {-5, 0, 0}, glm::quat(1, 0, 0, 0));
    world.teleport(ball, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    world.step(kDt);
    EXPECT_TRUE(world.triggerEnters().empty());
    world.teleport(ball, {-5, 0, 0}, glm::quat(1, 0, 0, 0));
    // This step sees the ball outside and so ends the overlap. Without it the jump back would be
    // the case just above, which is no entry.
    world.step(kDt);
    world.teleport(ball, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    world.step(kDt);
    EXPECT_EQ(world.triggerEnters().size(), 1u);
}

TEST_F(Corridor, ReenablingEitherSideMakesANewEntry) {
    run(world, 100);
    world.setLinearVelocity(ball, {0, 0, 0});
    run(world, 5);
    // With the ball asleep and the trigger still, the new entries below can come only from the
    // enabling, not from movement.
    world.sleep(ball);

    world.setEnabled(trigger, false);
    world.step(kDt);
    world.setEnabled(trigger, true);
    world.step(kDt);
    EXPECT_EQ(world.triggerEnters().size(), 1u);

    // Even with no step in between.
    world.setEnabled(ball, false);
    world.setEnabled(ball, true);
    // Switching off and on counts as leaving even though no step saw the ball disabled, unlike a
    // teleport out and back between two steps.
    world.step(kDt);
    EXPECT_EQ(world.triggerEnters().size(), 1u);
}

TEST_F(Corridor, RemovedTriggerIsForgotten) {
    run(world, 100);
    world.remove(trigger);
    world.step(kDt);
    // Same place and size as the removed one but a different user value, so the event can be told
    // from one left over from the old trigger. The ball is still inside.
    const ObjectId again = world.add(triggerDesc({1, 0, 0}, {1, 1, 1}, 41));
    world.step(kDt);
    ASSERT_EQ(world.triggerEnters().size(), 1u);
    EXPECT_EQ(world.triggerEnters()[0].trigger, again);
    EXPECT_EQ(world.triggerEnters()[0].triggerUser, 41u);
}

TEST(PhysicsTriggers, EnteringTwoAtOnceFiresBothInIdOrder) {
    PhysicsWorld world;
    world.setGravity({0, 0, 0});
    const ObjectId first = world.add(triggerDesc({1, 0, 0}, {1, 1, 1}, 1));
    // Larger only in y and z. Its near face is also at x = 0, so the ball reaches both triggers in
    // the same step.
    const ObjectId second = world.add(triggerDesc({1, 0, 0}, {1, 2, 2}, 2));
    const ObjectId ball = world.add(ballDesc({-1.51f, 0, 0}));
    world.setLinearVelocity(ball, {1, 0, 0});
    Recorded r = run(world, 100);
    ASSERT_EQ(r.enters.size(), 2u);
    EXPECT_EQ(r.enterSteps[0], r.enterSteps[1]);
    // The ids follow the order of adding here, so the first trigger added is reported first.
    EXPECT_EQ(r.enters[0].trigger, first);
    EXPECT_EQ(r.enters[1].trigger, second);
}

TEST(PhysicsTriggers, KinematicTriggerMovedOntoASleepingBodyFires) {
    PhysicsWorld world;
    world.add(floorDesc());
    const ObjectId ball = world.add(ballDesc({0, 0.5f, 0}));
    const ObjectId zone = world.add(triggerDesc({-5, 1, 0}, {1, 1, 1}));
    // Lets the ball settle on the floor before it is put to sleep.
    run(world, 20);
    world.sleep(ball);
    Recorded r = run(world, 5);
    ASSERT_TRUE(r.enters.empty());

    int fired = 0;
    for (int i = 1; i <= 100; ++i) {  // slides over the ball and stops on it
        // The zone's leading face is at -4 + 0.1 * i and meets the ball's side at -0.5 around i =
        // 35. From i = 50 the zone stands still over the ball, and those later steps must not fire
        // again.
        world.setKinematicPose(zone, {std::min(-5.0f + 0.1f * i, 0.0f), 1, 0},
                               glm::quat(1, 0, 0, 0));
        world.step(kDt);
        for (const TriggerEnter& e : world.triggerEnters()) {
            ++fired;
            EXPECT_EQ(e.trigger, zone);
            EXPECT_EQ(e.other, ball);
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(world.sleeping(ball)) << "a trigger pushes nothing and wakes nothing";

    // Jumping away and back onto it is a new entry too.
    world.teleport(zone, {-5, 1, 0}, glm::quat(1, 0, 0, 0));
    // A step with the zone away, so that the overlap ends before the jump back.
    world.step(kDt);
    world.teleport(zone, {0, 1, 0}, glm::quat(1, 0, 0, 0));
    world.step(kDt);
    EXPECT_EQ(world.triggerEnters().size(), 1u);
}

TEST(PhysicsTriggers, NewTriggerAroundASleepingBodyFires) {
    PhysicsWorld world;
    world.add(floorDesc());
    const ObjectId ball = world.add(ballDesc({0, 0.5f, 0}));
    run(world, 20);
    world.sleep(ball);
    // Neither object moves after this, so the entry has to be found from the new trigger simply
    // being there.
    world.add(triggerDesc({0, 1, 0}, {1, 1, 1}));
    world.step(kDt);
    EXPECT_EQ(world.triggerEnters().size(), 1u);
}

TEST(PhysicsTriggers, TriggerEnteringAnotherTriggerFiresForEach) {
    PhysicsWorld world;
    world.setGravity({0, 0, 0});
    const ObjectId zone = world.add(triggerDesc({0, 0, 0}, {1, 1, 1}));
    ObjectDesc probeDesc = ballDesc({0, 0, 0});
    // Makes the ball a trigger as well, so each of the two is both the sensor and the thing
    // sensed.
    probeDesc.trigger = true;
    const ObjectId probe = world.add(probeDesc);
    world.step(kDt);
    // One overlap gives two events with the roles swapped, ordered by the trigger's id.
    ASSERT_EQ(world.triggerEnters().size(), 2u);
    EXPECT_EQ(world.triggerEnters()[0].trigger, zone);
    EXPECT_EQ(world.triggerEnters()[0].other, probe);
    EXPECT_EQ(world.triggerEnters()[1].trigger, probe);
    EXPECT_EQ(world.triggerEnters()[1].other, zone);
}

TEST(PhysicsContacts, LandingBeginsOnceWithPointAndNormal) {
    PhysicsWorld world;
    const ObjectId ground = world.add(floorDesc(7));
    const ObjectId ball = world.add(ballDesc({1, 3, -2}, 8));
    Recorded r = run(world, 300);  // lands, settles, falls asleep
    ASSERT_EQ(r.begins.size(), 1u);
    const ContactBegin& c = r.begins[0];
    EXPECT_EQ(c.a, ground);
    EXPECT_EQ(c.b, ball);
    EXPECT_EQ(c.aUser, 7u);
    EXPECT_EQ(c.bUser, 8u);
    EXPECT_NEAR(c.normal.y, -1.0f, 1e-3f) << "from b (the ball) towards a (the floor)";
    EXPECT_NEAR(c.point.x, 1.0f, 1e-3f);
    // Looser than x and z because the ball moves fast in y and may be a little above or inside the
    // floor when the contact is first found.
    EXPECT_NEAR(c.point.y, 0.0f, 0.1f);
    EXPECT_NEAR(c.point.z, -2.0f, 1e-3f);
    EXPECT_TRUE(r.enters.empty());
}

TEST(PhysicsContacts, BouncingBeginsAgainAtEachLanding) {
    PhysicsWorld world;
    ObjectDesc ground = floorDesc();
    // Bullet by default multiplies the two restitutions, so 1.0 here leaves the ball's 0.8 in
    // full. Each bounce then keeps 0.8 of the speed and 0.64 of the height: a drop of 2.5 m comes
    // back to about 1.6 m.
    ground.restitution = 1.0f;
    world.add(ground);
    ObjectDesc bouncy = ballDesc({0, 3, 0});
    bouncy.restitution = 0.8f;
    world.add(bouncy);
    Recorded r = run(world, 200);
    EXPECT_GE(r.begins.size(), 3u);
}

TEST(PhysicsContacts, RollingAcrossTheFloorBeginsOnlyOnce) {
    PhysicsWorld world;
    world.add(floorDesc());
    const ObjectId ball = world.add(ballDesc({-10, 0.5f, 0}));
    world.setLinearVelocity(ball, {5, 0, 0});
    // Matches rolling without slipping: 5 m/s over a radius of 0.5 m is 10 rad/s, and a negative
    // turn about z goes with motion along +x. The ball therefore starts without skidding.
    world.setAngularVelocity(ball, {0, 0, -10});
    Recorded r = run(world, 150);
    EXPECT_EQ(r.begins.size(), 1u);
}

TEST(PhysicsContacts, ReenabledGroundBeginsAgain) {
    PhysicsWorld world;
    const ObjectId ground = world.add(floorDesc());
    world.add(ballDesc({0, 0.5f, 0}));
    // The ball starts resting on the floor, so the first contact falls in this run and the next
    // one counts only what the re-enabling causes.
    ASSERT_EQ(run(world, 20).begins.size(), 1u);
    world.setEnabled(ground, false);
    world.setEnabled(ground, true);
    EXPECT_EQ(run(world, 5).begins.size(), 1u);
}

TEST(PhysicsContacts, ManyAtOnceComeSortedByIds) {
    PhysicsWorld world;
    const ObjectId ground = world.add(floorDesc());
    std::vector<ObjectId> balls;
    // Equal heights make the balls land together, and a spacing of 2 m keeps balls of radius 0.5
    // from touching each other.
    for (int i = 0; i < 6; ++i) balls.push_back(world.add(ballDesc({2.0f * i, 1.0f, 0})));
    world.remove(balls[2]);  // a free slot: the next ball takes a low index
    balls[2] = world.add(ballDesc({4.0f, 1.0f, 0}));
    Recorded r = run(world, 40);
    ASSERT_EQ(r.begins.size(), 6u);
    for (size_t i = 0; i < r.begins.size(); ++i) {
        EXPECT_EQ(r.begins[i].a, ground);
        // Compares each event with the one before it, so the first has nothing to be compared
        // with.
        if (i > 0) {
            EXPECT_LT(r.begins[i - 1].b, r.begins[i].b);
        }
    }
}

// Bullet tidies away pairs whose bodies parted only a few at a time, and a manifold keeps its last
// points until then: a body that jumps out and back before its pair is tidied must still count as
// entering again. (Seen with arm64's Bullet; on x86 the stale point happened to be dropped.)
TEST(TriggerJumps, OutAndBackAmongManyPairsEntersAgain) {
    PhysicsWorld world;
    world.setGravity({0, 0, 0});
    // Thirty balls, each already inside its own trigger and 10 m from the next, give the world
    // many live pairs besides the one under test.
    for (uint64_t i = 0; i < 30; ++i) {
        const glm::vec3 at(100.0f + 10.0f * static_cast<float>(i), 0, 0);
        ObjectDesc t = triggerDesc(at, {1, 1, 1}, 100 + i);
        t.motion = Motion::Static;
        world.add(t);
        world.add(ballDesc(at, 200 + i));
    }
    ObjectDesc t = triggerDesc({0, 0, 0}, {1, 1, 1}, 40);
    t.motion = Motion::Static;
    const ObjectId trigger = world.add(t);
    const ObjectId ball = world.add(ballDesc({0, 0, 0}, 50));
    // Counts only the watched trigger's entries, since the other thirty balls start inside their
    // triggers too.
    auto entries = [&] {
        return std::count_if(world.triggerEnters().begin(), world.triggerEnters().end(),
                             [&](const TriggerEnter& e) { return e.trigger == trigger; });
    };
    world.step(kDt);
    EXPECT_EQ(entries(), 1);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 8; ++i) world.step(kDt);
        // Moves away along z because the other pairs are lined up along x, so the ball enters none
        // of them.
        world.teleport(ball, {0, 0, -20}, glm::quat(1, 0, 0, 0));
        // Two steps outside end the overlap, and the stay is kept short so that the old pair may
        // still be waiting to be tidied away.
        for (int i = 0; i < 2; ++i) {
            world.step(kDt);
            EXPECT_EQ(entries(), 0);
        }
        world.teleport(ball, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        world.step(kDt);
        // Exactly one: none would mean the old overlap was taken as still going on.
        EXPECT_EQ(entries(), 1) << "round " << round;
    }
}

}  // namespace
}  // namespace host_physics_test
