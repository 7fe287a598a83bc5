// Ids, stale ids, bad input and shapes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "physics_scene.hpp"

namespace host_physics_test {

using namespace host;
using namespace host::physics;

namespace {

using ::testing::HasSubstr;

// NaN makes every ordered comparison false, so a check written as "reject if x < 0" would let it
// through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Infinity passes a plain "greater than zero" check, so it needs a test for finiteness.
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(PhysicsIds, DefaultIdIsInvalidAndResolvesToNothing) {
    PhysicsWorld world;
    world.add(floorDesc());
    const ObjectId none;
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(world.alive(none));
    // Removing through an invalid id must neither throw nor take the floor away.
    world.remove(none);
    EXPECT_EQ(world.objectCount(), 1u);
}

// Ids stay distinct although slots are recycled: two ids with the same index must still compare
// unequal, and calls through the old one must have no effect.
TEST(PhysicsIds, RemovedIdNeverResolvesAgainEvenWhenItsSlotIsReused) {
    PhysicsWorld world;
    const ObjectId first = world.add(ballDesc({0, 5, 0}));
    // Leaves a mark in the slot. If the drag survived the reuse, the second object would not read
    // 0 below.
    world.setLinearDrag(first, 2.0f);
    world.remove(first);
    EXPECT_FALSE(world.alive(first));
    EXPECT_EQ(world.objectCount(), 0u);

    const ObjectId second = world.add(ballDesc({3, 5, 0}));
    // Fatal on purpose: without a shared slot the checks that follow would prove nothing about
    // stale ids.
    ASSERT_EQ(second.index, first.index) << "the slot is expected to be reused";
    EXPECT_NE(second, first);
    EXPECT_TRUE(world.alive(second));
    EXPECT_FALSE(world.alive(first));

    // Nothing done through the stale id reaches the new object.
    world.teleport(first, {9, 9, 9}, glm::quat(1, 0, 0, 0));
    world.setLinearVelocity(first, {1, 2, 3});
    world.addForce(first, {0, 100, 0}, ForceMode::Impulse);
    world.setLinearDrag(first, 5.0f);
    world.setEnabled(first, false);
    world.sleep(first);
    world.setScale(first, {4, 4, 4});
    // A second remove through the same id must not free the slot that now belongs to the new
    // object.
    world.remove(first);
    EXPECT_EQ(world.position(second), glm::vec3(3, 5, 0));
    EXPECT_EQ(world.linearVelocity(second), glm::vec3(0));
    EXPECT_EQ(world.linearDrag(second), 0.0f);
    EXPECT_TRUE(world.enabled(second));
    EXPECT_FALSE(world.sleeping(second));
    EXPECT_EQ(world.objectCount(), 1u);

    // Readers of a stale id give neutral values.
    EXPECT_EQ(world.position(first), glm::vec3(0));
    // The neutral rotation is the identity, w first, rather than four zeros, so it still works as
    // a rotation.
    EXPECT_EQ(world.rotation(first), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(world.mass(first), 0.0f);
    EXPECT_FALSE(world.enabled(first));
    world.step(kDt);
}

// Disabling is not removing: the object still counts and its id still resolves, while enabled
// reports false.
TEST(PhysicsIds, CountIncludesDisabledObjects) {
    PhysicsWorld world;
    const ObjectId a = world.add(floorDesc());
    world.add(ballDesc({0, 1, 0}));
    world.setEnabled(a, false);
    EXPECT_EQ(world.objectCount(), 2u);
    EXPECT_TRUE(world.alive(a));
    EXPECT_FALSE(world.enabled(a));
}

TEST(PhysicsIds, MassIsZeroForKinematicObjects) {
    PhysicsWorld world;
    ObjectDesc heavy = ballDesc({0, 1, 0});
    heavy.mass = 2.5f;
    ObjectDesc still = floorDesc();
    still.mass = 7.0f;  // ignored: kinematic
    EXPECT_EQ(world.mass(world.add(heavy)), 2.5f);
    EXPECT_EQ(world.mass(world.add(still)), 0.0f);
}

struct BadDesc {
    const char* name;
    // Spoils a description that was valid until then, so the rejection can be traced to this
    // change.
    std::function<void(ObjectDesc&)> spoil;
    // Text that the error message must contain.
    const char* field;
};

void PrintTo(const BadDesc& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsBadDesc : public ::testing::TestWithParam<BadDesc> {};

TEST_P(PhysicsBadDesc, IsRejectedNamingTheFieldAndAddsNothing) {
    PhysicsWorld world;
    world.add(floorDesc());
    ObjectDesc d = ballDesc({0, 1, 0});
    GetParam().spoil(d);
    try {
        world.add(d);
        // FAIL records the failure and returns from the test at once.
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("physics add"));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().field));
    }
    // The floor alone remains. The step after it would run into a body that had been left half
    // added.
    EXPECT_EQ(world.objectCount(), 1u);
    world.step(kDt);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PhysicsBadDesc,
    ::testing::Values(
        BadDesc{"ZeroRadius", [](ObjectDesc& d) { d.shape.radius = 0; }, "shape.radius"},
        BadDesc{"NaNRadius", [](ObjectDesc& d) { d.shape.radius = kNaN; }, "shape.radius"},
        BadDesc{"NegativeBoxSide",
                [](ObjectDesc& d) {
                    // The kind changes too, because the starting description is a ball and the
                    // half extents belong to a box.
                    d.shape.kind = ShapeKind::Box;
                    d.shape.halfExtents.y = -1;
                },
                "shape.halfExtents.y"},
        BadDesc{"ZeroCapsuleHeight",
                [](ObjectDesc& d) {
                    d.shape.kind = ShapeKind::Capsule;
                    d.shape.height = 0;
                },
                "shape.height"},
        BadDesc{"UnknownShapeKind", [](ObjectDesc& d) { d.shape.kind = ShapeKind(9); },
                "shape.kind"},
        BadDesc{"InfiniteScale", [](ObjectDesc& d) { d.scale.x = kInf; }, "scale"},
        BadDesc{"UnknownMotion", [](ObjectDesc& d) { d.motion = Motion(9); }, "motion"},
        BadDesc{"ZeroDynamicMass", [](ObjectDesc& d) { d.mass = 0; }, "mass"},
        BadDesc{"NegativeDynamicMass", [](ObjectDesc& d) { d.mass = -1; }, "mass"},
        BadDesc{"NegativeFriction", [](ObjectDesc& d) { d.friction = -0.1f; }, "friction"},
        BadDesc{"NaNRestitution", [](ObjectDesc& d) { d.restitution = kNaN; }, "restitution"},
        BadDesc{"NegativeRollingFriction", [](ObjectDesc& d) { d.rollingFriction = -1; },
                "rollingFriction"},
        BadDesc{"NegativeDrag", [](ObjectDesc& d) { d.linearDrag = -1; }, "linearDrag"},
        BadDesc{"InfinitePosition", [](ObjectDesc& d) { d.position.z = -kInf; }, "position"},
        BadDesc{"ZeroRotation", [](ObjectDesc& d) { d.rotation = glm::quat(0, 0, 0, 0); },
                "rotation"},
        BadDesc{"NaNRotation", [](ObjectDesc& d) { d.rotation.x = kNaN; }, "rotation"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBadCall, IsRejectedNamingTheCallAndChangesNothing) {
    PhysicsWorld world;
    const ObjectId ball = world.add(ballDesc({0, 5, 0}));
    // A velocity other than zero, so that a rejected call which had already cleared or overwritten
    // it would be noticed at the end.
    world.setLinearVelocity(ball, {1, 0, 0});

    // Runs one call and expects invalid_argument with the given text in its message. ADD_FAILURE
    // does not stop the test, so the remaining calls are still checked when one is wrongly
    // accepted.
    const auto expectRejected = [](const std::function<void()>& call, const char* what) {
        try {
            call();
            ADD_FAILURE() << "expected std::invalid_argument for " << what;
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr(what));
        }
    };
    expectRejected([&] { world.setLinearVelocity(ball, {kNaN, 0, 0}); }, "setLinearVelocity");
    expectRejected([&] { world.setAngularVelocity(ball, {0, kInf, 0}); }, "setAngularVelocity");
    expectRejected([&] { world.teleport(ball, {0, kNaN, 0}, glm::quat(1, 0, 0, 0)); }, "teleport");
    // Four zeros cannot be normalised to a rotation. The message has to name the argument here.
    expectRejected([&] { world.teleport(ball, {0, 0, 0}, glm::quat(0, 0, 0, 0)); }, "rotation");
    expectRejected(
        [&] {
            // The ball is dynamic, so a good pose would be ignored, as
            // PoseIsIgnoredForDynamicBodies shows. A bad one is still rejected.
            world.setKinematicPose(ball, {kInf, 0, 0}, glm::quat(1, 0, 0, 0));
        },
        "setKinematicPose");
    // The message has to quote the number of the unknown mode.
    expectRejected([&] { world.addForce(ball, {1, 0, 0}, ForceMode(3)); }, "mode 3");
    expectRejected([&] { world.addForce(ball, {kNaN, 0, 0}, ForceMode::Force); }, "addForce");
    expectRejected([&] { world.setLinearDrag(ball, -2); }, "setLinearDrag");
    expectRejected([&] { world.setScale(ball, {1, kNaN, 1}); }, "setScale");
    expectRejected([&] { world.setGravity({0, kNaN, 0}); }, "setGravity");
    expectRejected([&] { world.step(0); }, "step");
    expectRejected([&] { world.step(-kDt); }, "step");
    expectRejected([&] { world.step(kNaN); }, "step");

    // No step was accepted, so the ball is exactly where it was added despite its velocity.
    EXPECT_EQ(world.position(ball), glm::vec3(0, 5, 0));
    EXPECT_EQ(world.linearVelocity(ball), glm::vec3(1, 0, 0));
    EXPECT_EQ(world.linearDrag(ball), 0.0f);
    EXPECT_EQ(world.gravity(), glm::vec3(0, -9.81f, 0));
}

struct ShapeCase {
    const char* name;
    Shape shape;
    glm::vec3 scale;
    float top;  // highest point of the scaled shape centred at the origin
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// This helper and the two below set the kind and the sizes that go with it, and leave the other
// fields at their defaults.
Shape sphere(float r) {
    Shape s;
    s.kind = ShapeKind::Sphere;
    s.radius = r;
    return s;
}
Shape box(glm::vec3 half) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.halfExtents = half;
    return s;
}
Shape capsule(float r, float h) {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.radius = r;
    s.height = h;
    return s;
}

class PhysicsShapes : public ::testing::TestWithParam<ShapeCase> {};

// A ball dropped straight onto the shape comes to rest on its top.
TEST_P(PhysicsShapes, ScaledShapeHasTheExpectedTop) {
    const ShapeCase& c = GetParam();
    PhysicsWorld world;
    // Motion and position keep their defaults. The test relies on these giving an object at the
    // origin that does not fall.
    ObjectDesc pedestal;
    pedestal.shape = c.shape;
    pedestal.scale = c.scale;
    world.add(pedestal);
    // The ball has radius 0.5, so it falls 1.5 m, which takes about 0.55 s. The 3 s run leaves the
    // rest for settling.
    const ObjectId ball = world.add(ballDesc({0, c.top + 2.0f, 0}));
    run(world, 150);
    EXPECT_NEAR(world.position(ball).y, c.top + 0.5f, 0.02f);
    // On the round tops a small sideways push would make the ball roll off, so this also checks
    // that the contact points straight up.
    EXPECT_NEAR(world.position(ball).x, 0.0f, 1e-3f);
}

// The tops follow from the sizes: the sphere 0.5 * 3 = 1.5, the box 0.5 * 0.5 = 0.25, the
// stretched capsule 2 * 1.5 / 2 = 1.5. The shortest capsule is 0.5 high but its caps need 1.0, so
// a ball of radius 0.5 is left. The thin box would fail if Bullet's default margin of 0.04 were
// added to its 0.01, as the tolerance is 0.02.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PhysicsShapes,
    ::testing::Values(ShapeCase{"SphereTakesLargestScale", sphere(0.5f), {1, 3, -2}, 1.5f},
                      ShapeCase{"BoxScalesPerAxis", box({0.5f, 0.5f, 0.5f}), {2, 0.5f, -1}, 0.25f},
                      ShapeCase{"ThinBoxKeepsItsSize", box({2, 0.01f, 2}), {1, 1, 1}, 0.01f},
                      ShapeCase{"CapsuleHeightIsTotal", capsule(0.5f, 2), {1, 1, 1}, 1.0f},
                      ShapeCase{"CapsuleScalesHeightByY", capsule(0.5f, 2), {2, 1.5f, 1}, 1.5f},
                      ShapeCase{
                          "CapsuleShorterThanCapsIsBall", capsule(0.5f, 0.5f), {1, 1, 1}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsShapes, SetScaleResizesAndWakesWhatRestsOnIt) {
    PhysicsWorld world;
    ObjectDesc pedestal;
    pedestal.shape = box({1, 0.5f, 1});
    const ObjectId block = world.add(pedestal);
    const ObjectId ball = world.add(ballDesc({0, 1.0f, 0}));
    run(world, 50);
    // Asleep at height 1.0, the ball would hang in the air after the block shrinks unless setScale
    // wakes it. Woken, it comes to rest at 0.1 + 0.5 = 0.6.
    world.sleep(ball);
    world.setScale(block, {1, 0.2f, 1});  // top drops from 0.5 to 0.1
    run(world, 100);
    EXPECT_NEAR(world.position(ball).y, 0.6f, 0.02f);

    // The ball's centre at 0.6 is now inside the block. The top is the nearest way out, 0.4 m away
    // against 1 m to the sides, so the ball comes up to 1.0 + 0.5.
    world.setScale(block, {1, 2, 1});  // top rises to 1.0 and lifts the ball
    run(world, 100);
    EXPECT_NEAR(world.position(ball).y, 1.5f, 0.05f);
}

TEST(PhysicsShapes, ZeroScaleShrinksToASliverInsteadOfFailing) {
    PhysicsWorld world;
    world.add(floorDesc());
    const ObjectId ball = world.add(ballDesc({0, 0.5f, 0}));
    // Unlike a zero radius, which add rejects, a zero scale is accepted and leaves a tiny shape.
    // The ball therefore sinks until its centre is almost at floor level.
    world.setScale(ball, {0, 0, 0});
    run(world, 50);
    EXPECT_NEAR(world.position(ball).y, 0.0f, 0.01f);
    EXPECT_TRUE(std::isfinite(world.position(ball).y));
}

}  // namespace
}  // namespace host_physics_test
