// The host's glue over the physics world: trigger and contact hooks, forces, velocity, poses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/components/mesh_renderer.hpp"
#include "ballgame/engine/components/physics_body.hpp"
#include "host/physics/physics_world.hpp"
#include "support/host_fixture.hpp"
#include "support/param_name.hpp"

namespace host_core_test {

using testing_support::hookLog;
using testing_support::HostFixture;
using testing_support::Probe;
namespace {

using host::Vec3;

// Checks how positions, velocities, forces and active state written through entities reach the
// physics world, and how its touches and hits come back as lines in a log. The fixture loads a
// scene, runs one frame and empties the log, so a test sees only what its own actions cause. A
// test then writes state, runs frames, and reads the log and the resulting poses. Taking the log
// empties it, so a count covers just the frames since the previous take. A frame with no length
// given lasts 0.02 s, the length of one physics step.
class PhysicsGlue : public HostFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load("Test Host Physics"));
        frames(1);
        takeLog();
    }
    // Dereferences without a check, so the entity named must carry a PhysicsBody.
    host::PhysicsBody& body(const std::string& id) {
        return *entity(id).getComponent<host::PhysicsBody>();
    }
    // Matches whole lines, not prefixes.
    size_t count(const std::vector<std::string>& log, const std::string& line) {
        return static_cast<size_t>(std::count(log.begin(), log.end(), line));
    }
};

void expectNear(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(PhysicsGlue, TriggerTouchesOncePerEntry) {
    host::Entity& ball = entity("ball");
    ball.setPosition({0, 0, 20});  // into the trigger
    frames(1);
    auto log = takeLog();
    EXPECT_EQ(count(log, "trigger.touch"), 1u);
    // Touches come after the step's physics hooks and before the frame's ticks.
    const auto touch = std::find(log.begin(), log.end(), "trigger.touch");
    EXPECT_LT(std::find(log.begin(), log.end(), "trigger.physics"), touch);
    EXPECT_GT(std::find(log.begin(), log.end(), "trigger.tick"), touch);
    frames(10);  // staying inside
    EXPECT_EQ(count(takeLog(), "trigger.touch"), 0u);
    ball.setPosition({0, 0, 0});  // out
    frames(3);
    EXPECT_EQ(count(takeLog(), "trigger.touch"), 0u);
    ball.setPosition({0, 0, 20});  // and in again
    frames(3);
    EXPECT_EQ(count(takeLog(), "trigger.touch"), 1u);
    // Only the trigger's own scripts hear of it.
    EXPECT_EQ(count(hookLog(), "ball.touch"), 0u);
}

// With nothing in the way, 30 frames at 5 m/s would carry the ball 3 m, from x = 18 to 21. The
// single hit per side also shows that resting against the wall does not report again.
TEST_F(PhysicsGlue, SolidContactHitsBothSidesOnce) {
    host::Entity& ball = entity("ball");
    ball.setPosition({18, 0, 0});
    body("ball").setVelocity({5, 0, 0});
    frames(30);
    const auto log = takeLog();
    EXPECT_EQ(count(log, "ball.hit"), 1u);
    EXPECT_EQ(count(log, "wall.hit"), 1u);
    EXPECT_LE(ball.position().x, 19.0f + 1e-3f);  // stopped at the wall's face
}

struct ForceCase {
    const char* name;
    // The number of a host::ForceMode enumerator, cast at the call. The cases use 0, 1, 2 and 5,
    // so renumbering the enum breaks them.
    int mode;
    float velocityAtOnce;     // x velocity right after addForce
    float velocityAfterStep;  // after one 0.02 s step
};

// gtest finds this through the argument's namespace and prints the case by name instead of as raw
// bytes.
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class ForceKinds : public PhysicsGlue, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceKinds, ChangeVelocityAsTheirKindSays) {
    // Mass 2, no gravity, a push of 4 along x.
    const ForceCase& c = GetParam();
    host::PhysicsBody& b = body("ball");
    b.addForce({4, 0, 0}, static_cast<host::ForceMode>(c.mode));
    // Instant kinds show in the velocity before any step; continuous kinds still read 0 here.
    EXPECT_NEAR(b.velocity().x, c.velocityAtOnce, 1e-5f);
    frames(1, 0.02f);
    EXPECT_NEAR(b.velocity().x, c.velocityAfterStep, 1e-4f);
    // Continuous kinds act for one step only.
    frames(1, 0.02f);
    EXPECT_NEAR(b.velocity().x, c.velocityAfterStep, 1e-4f);
}

// For the push of 4 on mass 2: Force gives 4 / 2 * 0.02 = 0.04 and Impulse 4 / 2 = 2, while
// VelocityChange gives 4 and Acceleration 4 * 0.02 = 0.08, both ignoring the mass.
INSTANTIATE_TEST_SUITE_P(Host, ForceKinds,
                         ::testing::Values(ForceCase{"Force", 0, 0, 4.0f / 2 * 0.02f},
                                           ForceCase{"Impulse", 1, 2, 2},
                                           ForceCase{"VelocityChange", 2, 4, 4},
                                           ForceCase{"Acceleration", 5, 0, 4.0f * 0.02f}),
                         testing_support::PrintedName());

TEST_F(PhysicsGlue, WrittenVelocityIsReadBackAndCarriedOn) {
    host::PhysicsBody& b = body("ball");
    b.setVelocity({1, 2, 3});
    EXPECT_EQ(b.velocity(), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(b.sqrSpeed(), 14.0f);
    frames(1, 0.001f);  // no step
    EXPECT_EQ(b.velocity(), Vec3(1, 2, 3));
    const Vec3 before = entity("ball").position();
    // Frame time adds up until a whole step is there: 0.001 + 0.019 = 0.02 s. The move is
    // therefore a full step's worth, not 0.019 s of it.
    frames(1, 0.019f);  // completes one step
    expectNear(entity("ball").position() - before, Vec3(1, 2, 3) * 0.02f);
    expectNear(b.velocity(), Vec3(1, 2, 3));
}

TEST_F(PhysicsGlue, SettingABodysPositionTeleportsItAndKeepsItsVelocity) {
    for (const char* id : {"ball", "bare"}) {
        SCOPED_TRACE(id);
        host::Entity& e = entity(id);
        host::PhysicsBody& b = body(id);
        b.setVelocity({3, 0, 0});
        // The id is wrapped in std::string because comparing two char pointers would compare
        // addresses, not text.
        e.setPosition({5, 0, id == std::string("ball") ? -5.0f : -30.0f});
        const Vec3 placed = e.position();
        expectNear(b.velocity(), {3, 0, 0});
        frames(1, 0.02f);
        // One step at 3 m/s is 0.06 m, counted from the new place, so the body neither returns to
        // its old pose nor loses the step.
        expectNear(e.position(), placed + Vec3(0.06f, 0, 0));
        expectNear(b.velocity(), {3, 0, 0});
    }
}

// The coin's pose is written every frame by the turning, and once, at i == 5, by the move. Neither
// write may undo the other, and turning while the ball is inside must not count as a new entry.
TEST_F(PhysicsGlue, ATurningCoinIsTouchedWhereItWasMoved) {
    body("ball").setVelocity({0, 0, 5});  // reaches z = 4.5 after 0.9 s
    host::Entity& coin = entity("coin");
    for (int i = 0; i < 60; ++i) {
        coin.rotate({0, 1, 0}, 10);
        if (i == 5) coin.setPosition({0, 0, 5});
        frames(1);
    }
    EXPECT_EQ(count(takeLog(), "coin.touch"), 1u);
}

TEST_F(PhysicsGlue, AColliderRidingABodyGoesWithIt) {
    // The halo (radius 2) reaches the target 6 m ahead when the rider has gone 3.5 m.
    body("rider").setVelocity({0, 0, 3});
    frames(55);  // 3.3 m
    EXPECT_EQ(count(takeLog(), "halo.touch"), 0u);
    // Now 65 frames, 3.9 m in all, which is past the 3.5 m needed.
    frames(10);
    EXPECT_EQ(count(takeLog(), "halo.touch"), 1u);
}

TEST_F(PhysicsGlue, AStaticPieceMovedByCodePushes) {
    host::Entity& ball = entity("ball");
    ball.setPosition({18.5f, 0, 0});  // touching the wall's face at 19.5
    frames(5);
    host::Entity& wall = entity("wall");
    // 20 moves of 0.05 m bring the wall's centre from 20 to 19 and its face from 19.5 to 18.5. The
    // ball, which began at 18.5, must end near 18; the lower bound catches one flung away.
    for (int i = 0; i < 20; ++i) {
        wall.setPosition(wall.position() - Vec3(0.05f, 0, 0));
        frames(1);
    }
    EXPECT_LT(ball.position().x, 18.0f + 1e-3f);
    EXPECT_GT(ball.position().x, 17.5f);
}

TEST_F(PhysicsGlue, APieceMovedToNowhereIsLoggedAndStaysWhereItWas) {
    host::Entity& wall = entity("wall");
    const host::physics::ObjectId object = wall.getComponent<host::Collider>()->object();
    wall.setPosition({std::nanf(""), 0, 0});
    // Three frames but one error expected: the bad position is not reported again each frame.
    frames(3);
    EXPECT_EQ(errorsContaining("position on 'Wall': physics setKinematicPose: position"), 1u);
    EXPECT_EQ(host().physics().position(object), Vec3(20, 0, 0));
    // A refused position does not block later ones; the same physics object takes the next valid
    // pose.
    wall.setPosition({21, 0, 0});
    frames(1);
    EXPECT_EQ(host().physics().position(object), Vec3(21, 0, 0));
}

TEST_F(PhysicsGlue, APieceGivenAParentAsItStandsGoesWhereTheParentPutsIt) {
    host::Entity& wall = entity("wall");
    const host::physics::ObjectId object = wall.getComponent<host::Collider>()->object();
    host::Entity& holder = host().createEntity("Holder");
    holder.setPosition({0, 0, 30});
    // The wall keeps its local position (20, 0, 0), which under the holder at z = 30 becomes (20,
    // 0, 30) in the world. Physics has to follow although the wall's own position was never
    // written.
    wall.setParent(&holder, /*keepWorldPose=*/false);
    frames(1);
    EXPECT_EQ(host().physics().position(object), Vec3(20, 0, 30));
}

// The trigger is put around the resting ball while out of the game: it senses the ball as it
// comes back, however the move and the leaving were ordered.
class MovedWhileOut : public PhysicsGlue, public ::testing::WithParamInterface<bool> {};

TEST_P(MovedWhileOut, IsWhereItWasPutWhenBack) {
    const bool movedFirst = GetParam();
    host::Entity& trigger = entity("trigger");
    // No frame runs between this move and the deactivation, so physics has not stepped with the
    // trigger here.
    if (movedFirst) trigger.setPosition({0, 0, 0});
    trigger.setActive(false);
    if (!movedFirst) trigger.setPosition({0, 0, 0});
    frames(3);
    EXPECT_EQ(count(takeLog(), "trigger.touch"), 0u);
    trigger.setActive(true);
    // Coming back around a ball already inside counts as one entry.
    frames(1);
    EXPECT_EQ(count(takeLog(), "trigger.touch"), 1u);
    frames(5);
    EXPECT_EQ(count(takeLog(), "trigger.touch"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Host, MovedWhileOut, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ThenLeft" : "AfterLeaving"; });

TEST_F(PhysicsGlue, ADestroyedTriggerIsSilentAndANewOneTakesItsPlace) {
    host::Entity& coin = entity("coin");
    coin.setPosition({0, 0, 0});  // around the ball, and gone before any step
    host().destroy(coin);
    frames(2);
    EXPECT_EQ(count(takeLog(), "coin.touch"), 0u);
    // The copy logs under the same label as its original, which stays away from the ball, so the
    // touch below is the copy's.
    host::Entity* copy = host().copyEntity(entity("trigger"), {0, 0, 0}, host::Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    frames(1);
    EXPECT_EQ(count(takeLog(), "trigger.touch"), 1u);
}

TEST_F(PhysicsGlue, CopyEntityCopiesAuthoredFieldsAndMakesAFreshInstance) {
    host::Entity& original = entity("ball");
    Probe& from = *original.getComponent<Probe>();
    from.pings = 3;  // working state, not a field
    body("ball").setVelocity({1, 0, 0});
    host::Entity* copy = host().copyEntity(original, {0, 0, -10}, host::Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &original);
    EXPECT_EQ(copy->name(), "Ball");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->position(), Vec3(0, 0, -10));
    Probe* p = copy->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "ball");
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    // A reference to an entity outside the copied one keeps its target; the trigger itself is not
    // copied.
    EXPECT_EQ(p->other.get(), &entity("trigger"));
    EXPECT_EQ(p->pings, 0);
    ASSERT_NE(copy->getComponent<host::PhysicsBody>(), nullptr);
    EXPECT_FLOAT_EQ(copy->getComponent<host::PhysicsBody>()->mass, 2.0f);
    // Velocity is working state like pings, so the copy starts at rest although the original moves
    // at 1 m/s.
    EXPECT_EQ(copy->getComponent<host::PhysicsBody>()->velocity(), Vec3(0));
    ASSERT_EQ(copy->childCount(), 1u);
    const host::Entity* face = copy->child(0);
    EXPECT_EQ(face->name(), "Face");
    EXPECT_EQ(face->localPosition(), Vec3(0, 0.5f, 0));
    const auto* mesh = face->getComponent<host::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->materialNames, std::vector<std::string>{"Ball"});
    // Created and enabled at once, begun next frame, and moving on its own.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"ball.create", "ball.enabled"}));
    frames(1);
    EXPECT_EQ(count(takeLog(), "ball.begin"), 1u);
    // Still in place after a step, so the original's velocity has not reached the copy's physics
    // body either.
    EXPECT_EQ(copy->position(), Vec3(0, 0, -10));
}

}  // namespace
}  // namespace host_core_test
