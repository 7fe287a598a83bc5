// The level ball controller on the host: stick to planar velocity, one impulse per press/release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ballgame/engine/components/physics_body.hpp"
#include "game/register_game.hpp"
#include "level/ball_controller.hpp"
#include "support/host_fixture.hpp"

namespace level_test {

using testing_support::HostFixture;
using testing_support::Probe;
namespace {

// The host tests' fixture with the game's scripts beside the Probe.
class BallFixture : public HostFixture {
  protected:
    BallFixture() : HostFixture(game::registerAll) {}
};

using T = host::InputEvent::Type;

// One controller class as its scene shows it: planar speed at full stick, upward velocity gained
// by a press, and downward velocity given by the release.
struct BallKind {
    const char* scene;
    float speed, press, release;
};

void PrintTo(const BallKind& c, std::ostream* os) {
    *os << c.scene;
}

class BallController : public BallFixture, public ::testing::WithParamInterface<BallKind> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load(GetParam().scene));
        frames(30);  // settle on the floor; 0.02 s frames leave the step accumulator empty
        ASSERT_NEAR(entity("ball").position().y, 0.5f, 0.02f);
    }
    host::PhysicsBody& body() { return *entity("ball").getComponent<host::PhysicsBody>(); }
    host::Vec3 velocity() { return body().velocity(); }
    host::EntityScript& controller() {
        for (const auto& c : entity("ball").components())
            if (c->classInfo() && c->classInfo()->name.rfind("MyScript", 0) == 0)
                return static_cast<host::EntityScript&>(*c);
        throw std::runtime_error("no controller on the ball");
    }
    bool jumpLatch() {
        if (auto* s = entity("ball").getComponent<game::BallController>()) return s->jump;
        throw std::runtime_error("unexpected controller class");
    }
    void completeLevel() {
        controller().classInfo()->op("CompleteLevel")->call(controller(), host::OpArg{});
    }
    // A frame that runs no physics step: what onTick wrote is what is read back.
    void tickOnly() { host().frame(0.001f); }
};

TEST_P(BallController, CentredStickZeroesPlanarVelocityAfterEveryFrame) {
    // The controller overwrites x and z in each tick, so a velocity set from outside is gone after
    // one frame.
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
    // The stick's y drives the world's z with the same sign.
    axis(0, -1);
    frames(1);
    EXPECT_EQ(velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(velocity().z, -GetParam().speed);
    // The axes are scaled separately: half on both gives 3 and 3 for speed 6, and 4 and 4 for
    // speed 8.
    axis(0.5f, 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(velocity().x, 0.5f * GetParam().speed);
    EXPECT_FLOAT_EQ(velocity().z, 0.5f * GetParam().speed);
}

// The latch turns a held button into a single impulse. For the first class the velocity goes from
// vy0 to vy0 + 8 and then to vy0 + 1. The twelve ticks add up to 0.012 s, less than one 0.02 s
// frame, so gravity does not blur the numbers.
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

// The tick looks at the button's state, not at its events: pressed and released before the tick
// reads as never pressed, so neither impulse is given.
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
    // The release lowers the latch; without it the next press would look like the same one still
    // held and give nothing.
    named(T::Release, "JumpButton");
    frames(1);
    ASSERT_GT(entity("ball").position().y, 0.6f);  // still in the air
    // Read after the flight and the release impulse, so that the check sees the second press
    // alone.
    const float vy = velocity().y;
    named(T::Press, "JumpButton");
    tickOnly();
    EXPECT_FLOAT_EQ(velocity().y, vy + GetParam().press);
}

TEST_P(BallController, CompleteLevelTwiceLogsTwiceAndTheBallStillObeys) {
    host::Entity& panel = entity("hud/panel");
    // The panel must start hidden, or its showing up later would prove nothing.
    ASSERT_FALSE(panel.activeSelf());
    completeLevel();
    // Nothing blocks a repeat: the second call logs its line again and the panel stays shown.
    completeLevel();
    EXPECT_EQ(host().log().count("Felicitari"), 2u);
    EXPECT_TRUE(panel.activeInHierarchy());
    frames(3);
    EXPECT_TRUE(panel.activeSelf());
    axis(1, 0);
    frames(1);
    EXPECT_FLOAT_EQ(velocity().x, GetParam().speed);
    // With frames of normal length the body really moves, so the position is checked and not just
    // the velocity.
    const float x = entity("ball").position().x;
    frames(5);
    EXPECT_GT(entity("ball").position().x, x);
    const float vy0 = velocity().y;
    named(T::Press, "JumpButton");
    tickOnly();
    EXPECT_FLOAT_EQ(velocity().y, vy0 + GetParam().press);
}

INSTANTIATE_TEST_SUITE_P(Level, BallController,
                         ::testing::Values(BallKind{"Test Level Ball Base", 6, 8, 7},
                                           BallKind{"Test Level Ball Copy", 8, 7, 6}),
                         [](const auto& info) {
                             return std::string(info.param.speed == 6 ? "Base" : "Copy");
                         });

// A scene that lacks the joystick or the jump button, or loses one while it is in use: the
// missing part reads as centred or released, and the rest of the controller goes on working.
struct MissingPart {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<const char*> gone;  // scene ids destroyed
    bool afterBegin;                // before the first frame (the lookup finds nothing) or after
    // 6 with the joystick in place, 0 without it.
    float vx;                       // planar speed at full stick right
    // 8 with the jump button in place, 0 without it; the test also derives the expected latch from
    // it.
    float jump;                     // the vertical velocity change of a press
};

void PrintTo(const MissingPart& c, std::ostream* os) {
    *os << c.name;
}

class BallMissingPart : public BallFixture, public ::testing::WithParamInterface<MissingPart> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load("Test Level Ball Base"));
        if (!GetParam().afterBegin) removeParts();
        frames(30);
        if (GetParam().afterBegin) removeParts();
        frames(1);
    }
    void removeParts() {
        for (const char* id : GetParam().gone) host().destroy(entity(id));
    }
    host::PhysicsBody& body() { return *entity("ball").getComponent<host::PhysicsBody>(); }
    game::MyScript& controller() { return script<game::MyScript>("ball"); }
};

TEST_P(BallMissingPart, MissingPartReadsAsIdleAndTheRestStillWorks) {
    const MissingPart& c = GetParam();
    const float vy0 = body().velocity().y;
    axis(1, 0);
    key(T::KeyDown, "Space");  // the jump button's key, silent when the button is gone
    host().frame(0.001f);      // no physics step: what onTick wrote is read back
    EXPECT_FLOAT_EQ(body().velocity().x, c.vx);
    EXPECT_EQ(body().velocity().z, 0.0f);
    EXPECT_FLOAT_EQ(body().velocity().y, vy0 + c.jump);
    // The latch may be set only where a press was heard; a missing button must leave it down.
    EXPECT_EQ(controller().jump, c.jump != 0);
    frames(20);
    // A missing part is no error: nothing may be logged, however many ticks pass without it.
    EXPECT_TRUE(host().log().lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Level, BallMissingPart,
    ::testing::Values(MissingPart{"NoJoystick", {"hud/joystick"}, false, 0, 8},
                      MissingPart{"NoJumpButton", {"hud/jump"}, false, 6, 0},
                      MissingPart{"Neither", {"hud/joystick", "hud/jump"}, false, 0, 0},
                      MissingPart{"JoystickGoneLater", {"hud/joystick"}, true, 0, 8},
                      MissingPart{"JumpButtonGoneLater", {"hud/jump"}, true, 6, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class BallLosingParts : public BallFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load("Test Level Ball Base"));
        frames(30);
    }
    host::PhysicsBody& body() { return *entity("ball").getComponent<host::PhysicsBody>(); }
    game::MyScript& controller() { return script<game::MyScript>("ball"); }
    void tickOnly() { host().frame(0.001f); }
};

// The stick's last value must not live on after the joystick: x goes from 6 to 0 in the very next
// tick.
TEST_F(BallLosingParts, JoystickGoneWhileHeldStopsThePlanarMotion) {
    axis(1, 0);
    frames(1);
    ASSERT_FLOAT_EQ(body().velocity().x, 6.0f);
    host().destroy(entity("hud/joystick"));
    tickOnly();
    EXPECT_EQ(body().velocity().x, 0.0f);
}

TEST_F(BallLosingParts, JumpButtonGoneWhileHeldActsAsItsReleaseOnce) {
    named(T::Press, "JumpButton");
    tickOnly();
    ASSERT_TRUE(controller().jump);
    // Taken after the press, so it already holds the 8 upwards; the loss of the button takes 7 off
    // again, once, because the latch is then down.
    const float vy = body().velocity().y;
    host().destroy(entity("hud/jump"));
    tickOnly();
    EXPECT_FALSE(controller().jump);
    EXPECT_FLOAT_EQ(body().velocity().y, vy - 7);
    tickOnly();
    EXPECT_FLOAT_EQ(body().velocity().y, vy - 7);
}

// A controller on an entity without a body skips its whole tick: not even the jump latch moves.
TEST_F(BallLosingParts, ControllerWithoutBodySkipsItsTickAndTheSceneRunsOn) {
    host::Entity& bodiless = host().createEntity("Bodiless");
    bodiless.setPosition({3, 2, 1});
    auto& lone = host().add<game::MyScript>(bodiless);
    // The script's begin has to run before the input, so that it holds the joystick and the button
    // and only the body is lacking.
    frames(1);
    ASSERT_TRUE(lone.joystick) << "its begin ran and found the scene's joystick";
    ASSERT_TRUE(lone.joybutton);
    axis(1, 0);
    key(T::KeyDown, "Space");
    frames(10);
    // Space has been down for ten frames, so a tick that got past the body check would have set
    // this.
    EXPECT_FALSE(lone.jump);
    EXPECT_EQ(bodiless.position(), host::Vec3(3, 2, 1));
    EXPECT_TRUE(controller().jump) << "the scene's own ball heard the same press";
    EXPECT_FLOAT_EQ(body().velocity().x, 6.0f);
    EXPECT_TRUE(host().log().lines().empty());
}

}  // namespace
}  // namespace level_test
