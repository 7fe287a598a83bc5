// The level ball controller on the host: stick to planar velocity, one impulse per press/release.
#include <gtest/gtest.h>

#include "host/core/physics_body.hpp"
#include "host_fixture.hpp"
#include "level/ball_controller.hpp"

namespace host_core_test {
namespace {

using T = host::InputEvent::Type;

// Drives the ball of two scenes through host frames and compares its velocity with the figures in
// BallKind. SetUp loads the scene and lets the ball settle, so a test starts from rest with no
// physics time owed. A test then queues input, runs either 0.02 s frames with a physics step or
// 0.001 s ones without, and reads the velocity back from the body.
struct BallKind {
    const char* scene;
    // Planar speed at full stick, then the vertical velocity a press adds and a release takes
    // away.
    float speed, press, release;
};

class BallController : public HostFixture, public ::testing::WithParamInterface<BallKind> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load(GetParam().scene));
        frames(30);  // settle on the floor; 0.02 s frames leave the step accumulator empty
        // A fatal failure here or in the load keeps the test body from running on an unsettled
        // ball.
        ASSERT_NEAR(entity("ball").position().y, 0.5f, 0.02f);
    }
    host::PhysicsBody& body() { return *entity("ball").getComponent<host::PhysicsBody>(); }
    host::Vec3 velocity() { return body().velocity(); }
    // Matches on a class name that starts with "MyScript", so one lookup serves both parameter
    // scenes.
    host::EntityScript& controller() {
        for (const auto& c : entity("ball").components())
            if (c->classInfo() && c->classInfo()->name.rfind("MyScript", 0) == 0)
                return static_cast<host::EntityScript&>(*c);
        throw std::runtime_error("no controller on the ball");
    }
    // The latch is read through the concrete class, so each controller type needs its own line;
    // another type throws.
    bool jumpLatch() {
        if (auto* s = entity("ball").getComponent<game::MyScript>()) return s->jump;
        if (auto* s = entity("ball").getComponent<game::BallController<7>>()) return s->jump;
        throw std::runtime_error("unexpected controller class");
    }
    void completeLevel() {
        controller().classInfo()->op("CompleteLevel")->call(controller(), host::OpArg{});
    }
    // A frame that runs no physics step: what onTick wrote is what is read back.
    void tickOnly() { host().frame(0.001f); }
};

TEST_P(BallController, CentredStickZeroesPlanarVelocityAfterEveryFrame) {
    // A sideways push the centred stick has to cancel within the first frame.
    body().setVelocity({3, 0, -2});
    for (int i = 0; i < 10; ++i) {
        frames(1);
        EXPECT_EQ(velocity().x, 0.0f);
        EXPECT_EQ(velocity().z, 0.0f);
    }
}

TEST_P(BallController, FullStickGivesThePlanarSpeedOfTheClass) {
    axis(1, 0);
    frames(1);
    EXPECT_FLOAT_EQ(velocity().x, GetParam().speed);
    EXPECT_EQ(velocity().z, 0.0f);
    axis(0, -1);
    frames(1);
    EXPECT_EQ(velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(velocity().z, -GetParam().speed);
    // Each axis scales by itself, with no normalising: at speed 6 this gives 3 on x and 3 on z.
    axis(0.5f, 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(velocity().x, 0.5f * GetParam().speed);
    EXPECT_FLOAT_EQ(velocity().z, 0.5f * GetParam().speed);
}

// For the base ball the press adds 8 and the release takes 7, leaving vy0 + 1. The twelve ticks
// add up to 0.012 s, short of a 0.02 s step, so gravity never enters the sums.
TEST_P(BallController, HeldPressGivesOneImpulseAndTheReleaseOneDownwards) {
    const float vy0 = velocity().y;
    named(T::Press, "JumpButton");
    tickOnly();
    EXPECT_TRUE(jumpLatch());
    EXPECT_FLOAT_EQ(velocity().y, vy0 + GetParam().press);
    for (int i = 0; i < 5; ++i) tickOnly();  // held: nothing more
    EXPECT_FLOAT_EQ(velocity().y, vy0 + GetParam().press);
    named(T::Release, "JumpButton");
    tickOnly();
    EXPECT_FALSE(jumpLatch());
    EXPECT_FLOAT_EQ(velocity().y, vy0 + GetParam().press - GetParam().release);
    for (int i = 0; i < 5; ++i) tickOnly();
    EXPECT_FLOAT_EQ(velocity().y, vy0 + GetParam().press - GetParam().release);
}

// Both events wait in the queue for the same frame, so the controller finds the button already up
// when it ticks.
TEST_P(BallController, PressAndReleaseBetweenTwoFramesGiveNoImpulse) {
    const float vy0 = velocity().y;
    named(T::Press, "JumpButton");
    named(T::Release, "JumpButton");
    tickOnly();
    EXPECT_FALSE(jumpLatch());
    EXPECT_EQ(velocity().y, vy0);
    // The same through the key bound to the button.
    key(T::KeyDown, "Space");
    key(T::KeyUp, "Space");
    tickOnly();
    EXPECT_FALSE(jumpLatch());
    EXPECT_EQ(velocity().y, vy0);
}

TEST_P(BallController, PressInMidAirActsAsOnTheGround) {
    named(T::Press, "JumpButton");
    frames(5);
    named(T::Release, "JumpButton");
    frames(1);
    ASSERT_GT(entity("ball").position().y, 0.6f);  // still in the air
    // Read afresh, since gravity and the release have changed the speed since the first press.
    const float vy = velocity().y;
    named(T::Press, "JumpButton");
    tickOnly();
    EXPECT_FLOAT_EQ(velocity().y, vy + GetParam().press);
}

TEST_P(BallController, CompleteLevelTwiceLogsTwiceAndTheBallStillObeys) {
    host::Entity& panel = entity("hud/panel");
    ASSERT_FALSE(panel.activeSelf());
    completeLevel();
    completeLevel();
    EXPECT_EQ(host().log().count("Felicitari"), 2u);
    EXPECT_TRUE(panel.activeInHierarchy());
    frames(3);
    EXPECT_TRUE(panel.activeSelf());
    axis(1, 0);
    frames(1);
    EXPECT_FLOAT_EQ(velocity().x, GetParam().speed);
    // Velocity alone could be set on a frozen body; a growing x shows that it still moves.
    const float x = entity("ball").position().x;
    frames(5);
    EXPECT_GT(entity("ball").position().x, x);
    const float vy0 = velocity().y;
    named(T::Press, "JumpButton");
    tickOnly();
    EXPECT_FLOAT_EQ(velocity().y, vy0 + GetParam().press);
}

INSTANTIATE_TEST_SUITE_P(Host, BallController,
                         ::testing::Values(BallKind{"Test Host Ball Base", 6, 8, 7},
                                           BallKind{"Test Host Ball Copy", 8, 7, 6}),
                         [](const auto& info) {
                             // The speed picks the test name suffix, 6 for Base and 8 for Copy.
                             // Suffixes must differ within a suite, so a third kind needs its own.
                             return std::string(info.param.speed == 6 ? "Base" : "Copy");
                         });

}  // namespace
}  // namespace host_core_test
