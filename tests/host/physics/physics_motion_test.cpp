// Velocities, the four force modes, drag, teleport, sleep and gravity of dynamic bodies.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_scene.hpp"

namespace host_physics_test {

using namespace host;
using namespace host::physics;

namespace {

// Mass 2, no gravity, nothing to touch: only what the test does moves it.
ObjectDesc floatingBox() {
    ObjectDesc d = boxDesc({0, 10, 0}, glm::vec3(0.5f));
    // Mass 2 keeps the modes apart: a push of 10 changes velocity by 5 where the mass divides it
    // and by 10 where it does not. With mass 1 the two would look the same.
    d.mass = 2.0f;
    d.useGravity = false;
    return d;
}

// One force mode and the x velocity that a single push of 10 along x must give the box of mass 2,
// read once before and once after the step.
struct ForceCase {
    const char* name;
    ForceMode mode;
    // Zero for the modes that act over time and so need a step, the full change for the two that
    // act within the call.
    float vxAtOnce;     // right after addForce
    // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration gives 10 * 0.02 = 0.2. The other two modes
    // have nothing left to add in the step.
    float vxAfterStep;  // after one step of 0.02 s
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ForceCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsForces : public ::testing::TestWithParam<ForceCase> {};

TEST_P(PhysicsForces, ChangeVelocityByTheirOwnRule) {
    const ForceCase& c = GetParam();
    PhysicsWorld world;
    const ObjectId box = world.add(floatingBox());
    world.addForce(box, {10, 0, 0}, c.mode);
    EXPECT_FLOAT_EQ(world.linearVelocity(box).x, c.vxAtOnce);
    world.step(kDt);
    EXPECT_FLOAT_EQ(world.linearVelocity(box).x, c.vxAfterStep);
    EXPECT_FLOAT_EQ(world.linearVelocity(box).y, 0.0f);
    // Forces do not carry over into the following step.
    world.step(kDt);
    EXPECT_FLOAT_EQ(world.linearVelocity(box).x, c.vxAfterStep);
}

// The last argument turns each case name into part of the test name, so names have to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, PhysicsForces,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.0f, 0.1f},
                      ForceCase{"Impulse", ForceMode::Impulse, 5.0f, 5.0f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 0.0f, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

// The two forces sum to 20, which gives 20 / 2 * 0.02 = 0.2 along x. The acceleration skips the
// mass and gives 10 * 0.02 = 0.2 along z, so the modes add up side by side within one step.
TEST(PhysicsForces, AccumulateWithinAStep) {
    PhysicsWorld world;
    world.setGravity({0, 0, 0});
    ObjectDesc d = floatingBox();
    d.useGravity = true;  // world gravity is off instead
    const ObjectId box = world.add(d);
    world.addForce(box, {10, 0, 0}, ForceMode::Force);
    world.addForce(box, {10, 0, 0}, ForceMode::Force);
    world.addForce(box, {0, 0, 10}, ForceMode::Acceleration);
    world.step(kDt);
    EXPECT_FLOAT_EQ(world.linearVelocity(box).x, 0.2f);
    EXPECT_FLOAT_EQ(world.linearVelocity(box).z, 0.2f);
}

// One step from rest gives -9.81 * 0.02 = -0.1962. The mass of 2 has no part in it.
TEST(PhysicsForces, GravityAddsToForces) {
    PhysicsWorld world;
    ObjectDesc d = floatingBox();
    d.useGravity = true;
    const ObjectId box = world.add(d);
    world.step(kDt);
    EXPECT_FLOAT_EQ(world.linearVelocity(box).y, -9.81f * kDt);
}

// The floor stands for the kinematic objects and the box for the disabled ones. Each call must be
// ignored quietly, without throwing.
TEST(PhysicsForces, DoNothingToKinematicOrDisabledObjects) {
    PhysicsWorld world;
    const ObjectId wall = world.add(floorDesc());
    const ObjectId box = world.add(floatingBox());
    world.setEnabled(box, false);
    for (ForceMode m : {ForceMode::Force, ForceMode::Impulse, ForceMode::VelocityChange}) {
        world.addForce(wall, {10, 0, 0}, m);
        world.addForce(box, {10, 0, 0}, m);
    }
    world.setLinearVelocity(wall, {3, 0, 0});
    world.step(kDt);
    // The box is enabled again and stepped so that a push stored while it was disabled would show
    // up now as velocity.
    world.setEnabled(box, true);
    world.step(kDt);
    EXPECT_EQ(world.linearVelocity(box), glm::vec3(0));
    EXPECT_EQ(world.linearVelocity(wall), glm::vec3(0));
    EXPECT_EQ(world.position(wall), glm::vec3(0, -0.5f, 0));
}

// The ball touches the floor and is given a velocity into it. Both reads come before the next
// step, so no contact has had a chance to change the values and they must match exactly.
TEST(PhysicsVelocity, WriteIsWhatTheNextReadReturns) {
    PhysicsWorld world;
    world.add(floorDesc());
    const ObjectId ball = world.add(ballDesc({0, 0.5f, 0}));
    run(world, 10);
    world.setLinearVelocity(ball, {1.25f, -3.0f, 7.0f});
    world.setAngularVelocity(ball, {0.1f, 0.2f, -0.3f});
    EXPECT_EQ(world.linearVelocity(ball), glm::vec3(1.25f, -3.0f, 7.0f));
    EXPECT_EQ(world.angularVelocity(ball), glm::vec3(0.1f, 0.2f, -0.3f));
}

// Drag multiplies the velocity by the same factor in each step: with drag 1.5 that is 1 / 1.03, so
// 10 becomes about 9.709 and then 9.426.
TEST(PhysicsDrag, ScalesVelocityEachStep) {
    PhysicsWorld world;
    ObjectDesc d = floatingBox();
    d.linearDrag = 1.5f;
    const ObjectId box = world.add(d);
    EXPECT_EQ(world.linearDrag(box), 1.5f);
    world.setLinearVelocity(box, {10, 0, -4});
    world.step(kDt);
    // This form stays between 0 and 1 however large the drag is. The simpler 1 - drag * dt would
    // turn the velocity round once drag exceeds 50 at this step length.
    const float k = 1.0f / (1.0f + 1.5f * kDt);
    EXPECT_FLOAT_EQ(world.linearVelocity(box).x, 10.0f * k);
    EXPECT_FLOAT_EQ(world.linearVelocity(box).z, -4.0f * k);
    world.step(kDt);
    EXPECT_FLOAT_EQ(world.linearVelocity(box).x, 10.0f * k * k);

    // Without drag or gravity the factor is exactly 1, which is why 20 steps may be compared for
    // equality.
    world.setLinearDrag(box, 0.0f);
    const glm::vec3 before = world.linearVelocity(box);
    run(world, 20);
    EXPECT_EQ(world.linearVelocity(box), before);
}

TEST(PhysicsTeleport, JumpsNowAndKeepsVelocity) {
    PhysicsWorld world;
    const ObjectId box = world.add(floatingBox());
    world.setLinearVelocity(box, {2, 0, 0});
    world.setAngularVelocity(box, {0, 1, 0});
    run(world, 5);
    const glm::quat turned = yaw(1.0f);
    world.teleport(box, {50, 1, -3}, turned);
    EXPECT_EQ(world.position(box), glm::vec3(50, 1, -3));
    // For unit quaternions a dot product of 1 means the same orientation. The negated quaternion
    // is the same rotation but would give -1, so the sign has to match too.
    EXPECT_NEAR(glm::dot(world.rotation(box), turned), 1.0f, 1e-6f);
    EXPECT_EQ(world.linearVelocity(box), glm::vec3(2, 0, 0));
    EXPECT_EQ(world.angularVelocity(box), glm::vec3(0, 1, 0));
    // The body goes on from its new place with its old velocity: 50 + 2 * 0.02 = 50.04. The jump
    // itself must not count as motion.
    world.step(kDt);
    EXPECT_NEAR(world.position(box).x, 50.0f + 2.0f * kDt, 1e-5f);
}

// Putting a body to sleep clears its velocity and holds it even with nothing beneath it.
TEST(PhysicsSleep, HoldsInMidAirAndOnTheGround) {
    PhysicsWorld world;
    world.add(floorDesc());
    const ObjectId air = world.add(ballDesc({0, 5, 0}));
    const ObjectId ground = world.add(ballDesc({3, 0.5f, 0}));
    world.setLinearVelocity(air, {1, 1, 1});
    world.sleep(air);
    world.sleep(ground);
    EXPECT_EQ(world.linearVelocity(air), glm::vec3(0));
    // In these 2 s a free fall from rest would cover about 19.6 m, so an unchanged height means
    // the ball was not simulated.
    run(world, 100);
    EXPECT_TRUE(world.sleeping(air));
    EXPECT_TRUE(world.sleeping(ground));
    EXPECT_EQ(world.position(air), glm::vec3(0, 5, 0));
    EXPECT_EQ(world.position(ground), glm::vec3(3, 0.5f, 0));
}

struct WakeCase {
    const char* name;
    // Has to wake the ball within the call itself, because EndsSleep checks before it steps again.
    std::function<void(PhysicsWorld&, ObjectId)> poke;
};

void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsWake : public ::testing::TestWithParam<WakeCase> {};

TEST_P(PhysicsWake, EndsSleep) {
    PhysicsWorld world;
    const ObjectId ball = world.add(ballDesc({0, 5, 0}));
    world.sleep(ball);
    // The step shows that the ball stays asleep when left alone, so the waking seen later comes
    // from the poke.
    world.step(kDt);
    ASSERT_TRUE(world.sleeping(ball));
    GetParam().poke(world, ball);
    EXPECT_FALSE(world.sleeping(ball));
    run(world, 10);
    EXPECT_FALSE(world.sleeping(ball));
    // None of the pokes pushes upwards or raises the ball, so a height below 5 can come from
    // gravity alone.
    EXPECT_LT(world.position(ball).y, 5.0f) << "gravity acts again";
}

INSTANTIATE_TEST_SUITE_P(
    Causes, PhysicsWake,
    ::testing::Values(WakeCase{"Force",
                               [](PhysicsWorld& w, ObjectId b) {
                                   w.addForce(b, {1, 0, 0}, ForceMode::Force);
                               }},
                      WakeCase{"Acceleration",
                               [](PhysicsWorld& w, ObjectId b) {
                                   w.addForce(b, {1, 0, 0}, ForceMode::Acceleration);
                               }},
                      WakeCase{"Impulse",
                               [](PhysicsWorld& w, ObjectId b) {
                                   w.addForce(b, {1, 0, 0}, ForceMode::Impulse);
                               }},
                      WakeCase{"VelocityChange",
                               [](PhysicsWorld& w, ObjectId b) {
                                   w.addForce(b, {1, 0, 0}, ForceMode::VelocityChange);
                               }},
                      WakeCase{"ZeroForce",
                               [](PhysicsWorld& w, ObjectId b) {
                                   // The call wakes the ball, not the size of the force: even a
                                   // zero force counts.
                                   w.addForce(b, {0, 0, 0}, ForceMode::Force);
                               }},
                      WakeCase{"LinearVelocity",
                               [](PhysicsWorld& w, ObjectId b) {
                                   w.setLinearVelocity(b, {1, 0, 0});
                               }},
                      WakeCase{"AngularVelocity",
                               [](PhysicsWorld& w, ObjectId b) {
                                   w.setAngularVelocity(b, {0, 1, 0});
                               }},
                      WakeCase{"Teleport",
                               [](PhysicsWorld& w, ObjectId b) {
                                   // Height 5 is kept because EndsSleep compares the final height
                                   // with it.
                                   w.teleport(b, {0, 5, 1}, glm::quat(1, 0, 0, 0));
                               }},
                      WakeCase{"Wake", [](PhysicsWorld& w, ObjectId b) { w.wake(b); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The centres start 3 m apart and each radius is 0.5, so the striker has 2 m to cover. At 4 m/s
// that takes about 0.5 s, a little more as floor friction slows it, well within the 1.2 s run.
TEST(PhysicsSleep, EndsWhenAMovingBodyHitsIt) {
    PhysicsWorld world;
    world.add(floorDesc());
    const ObjectId sleeper = world.add(ballDesc({0, 0.5f, 0}));
    const ObjectId striker = world.add(ballDesc({-3, 0.5f, 0}));
    world.sleep(sleeper);
    world.setLinearVelocity(striker, {4, 0, 0});
    run(world, 60);
    EXPECT_FALSE(world.sleeping(sleeper));
    EXPECT_GT(world.position(sleeper).x, 0.5f);
}

// No call to sleep here: the box has 5 s at rest in which to fall asleep by itself.
TEST(PhysicsSleep, ARestingBodyFallsAsleepOnItsOwn) {
    PhysicsWorld world;
    world.add(floorDesc());
    const ObjectId box = world.add(boxDesc({0, 0.5f, 0}, glm::vec3(0.5f)));
    run(world, 250);
    EXPECT_TRUE(world.sleeping(box));
}

TEST(PhysicsSleep, ASlowlyRollingBallKeepsRolling) {
    PhysicsWorld world;
    world.add(floorDesc());
    const ObjectId ball = world.add(ballDesc({0, 0.5f, 0}));
    world.setLinearVelocity(ball, {0.3f, 0, 0});
    // Rolling needs speed = spin * radius, here 0.3 = 0.6 * 0.5, and travel along +x needs a spin
    // about -z. A mismatch would let friction change the speed and spoil the expected 1.2 m.
    world.setAngularVelocity(ball, {0, 0, -0.6f});  // rolling without slipping
    run(world, 200);
    EXPECT_FALSE(world.sleeping(ball));
    EXPECT_NEAR(world.position(ball).x, 0.3f * 200 * kDt, 0.05f);
}

// Bullet's own world setGravity hands a new value to active bodies only, so a sleeping body is the
// one that could keep the old pull. The order matters: gravity is changed while the ball sleeps,
// and the wake comes afterwards.
TEST(PhysicsGravity, ChangeReachesSleepingBodies) {
    PhysicsWorld world;
    const ObjectId ball = world.add(ballDesc({0, 5, 0}));
    world.sleep(ball);
    world.setGravity({0, 9.81f, 0});
    world.wake(ball);
    run(world, 10);
    EXPECT_GT(world.position(ball).y, 5.0f);
}

TEST(PhysicsGravity, OffForOneBodyOnly) {
    PhysicsWorld world;
    ObjectDesc still = ballDesc({0, 5, 0});
    still.useGravity = false;
    const ObjectId floating = world.add(still);
    const ObjectId falling = world.add(ballDesc({3, 5, 0}));
    // Set after both bodies were added, so the change must reach the falling ball and still pass
    // by the one that opted out.
    world.setGravity({0, -20, 0});
    run(world, 10);
    EXPECT_EQ(world.position(floating), glm::vec3(0, 5, 0));
    EXPECT_LT(world.position(falling).y, 5.0f);
}

}  // namespace
}  // namespace host_physics_test
