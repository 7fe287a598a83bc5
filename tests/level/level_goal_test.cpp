// The level goal: every entry into its trigger completes the level through the controller it
// names, whatever enters; an unset or destroyed controller is skipped without a trace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ballgame/engine/components/physics_body.hpp"
#include "level/ball_controller.hpp"
#include "level/level_goal.hpp"
#include "support/test_game.hpp"

namespace level_test {
namespace {

using testing_support::TestGame;

class Goal : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("Test Level Goal"));
        g.frames(20);  // settle on the floor; nothing has entered anything yet
        ASSERT_TRUE(g->log().lines().empty());
        ASSERT_FALSE(panel().activeSelf());
    }
    host::Entity& panel() { return g.entity("panel"); }
    host::Entity& ball() { return g.entity("ball"); }
    size_t completions() { return g->log().count("Felicitari"); }
    // Runs frames until `done` holds; false if it never did within five seconds.
    bool until(const std::function<bool()>& done) {
        for (int i = 0; i < 300; ++i) {
            if (done()) return true;
            g.frames(1);
        }
        return done();
    }
    TestGame g;
};

TEST_F(Goal, BallEnteringCompletesTheLevelOnceAndKeepsRolling) {
    g.axis(0, 1);
    ASSERT_TRUE(until([&] { return completions() > 0; }));
    EXPECT_EQ(completions(), 1u);
    EXPECT_TRUE(panel().activeInHierarchy());
    // Nothing stops the ball: it is still driven at full speed and goes on through.
    EXPECT_FLOAT_EQ(ball().getComponent<host::PhysicsBody>()->velocity().z, 6.0f);
    const float z = ball().position().z;
    g.frames(5);
    EXPECT_GT(ball().position().z, z);
    // Staying inside is not a new entry.
    g.axis(0, 0);
    g.frames(30);
    EXPECT_EQ(completions(), 1u);
    EXPECT_EQ(g->log().lines(), std::vector<std::string>{"Felicitari"});
}

TEST_F(Goal, LeavingAndEnteringAgainCompletesAgainAndThePanelStays) {
    g.axis(0, 1);
    ASSERT_TRUE(until([&] { return completions() == 1; }));
    ASSERT_TRUE(until([&] { return ball().position().z > 8.5f; }));  // out at the far side
    EXPECT_EQ(completions(), 1u);
    g.axis(0, -1);
    ASSERT_TRUE(until([&] { return completions() == 2; }));
    EXPECT_TRUE(panel().activeSelf());
    ASSERT_TRUE(until([&] { return ball().position().z < 3.5f; }));  // out at the near side
    g.axis(0, 1);
    ASSERT_TRUE(until([&] { return completions() == 3; }));
    EXPECT_TRUE(panel().activeSelf());
}

TEST_F(Goal, AnotherBodyPushedInCompletesTheLevelJustAsTheBall) {
    g.entity("crate").getComponent<host::PhysicsBody>()->setVelocity({-5, 0, 0});
    ASSERT_TRUE(until([&] { return completions() > 0; }));
    EXPECT_EQ(completions(), 1u);
    EXPECT_TRUE(panel().activeInHierarchy());
    EXPECT_NEAR(ball().position().z, 0.0f, 1e-3f) << "the ball never went near the goal";
}

struct SkippedController {
    const char* name;
    float x, z;  // the stick that drives the ball into the goal: unsetGoal or goneGoal
    bool destroyGhost;
};

void PrintTo(const SkippedController& c, std::ostream* os) {
    *os << c.name;
}

class GoalWithoutController : public Goal,
                              public ::testing::WithParamInterface<SkippedController> {};

TEST_P(GoalWithoutController, EntryIsSkippedWithoutCrashOrLogLine) {
    const SkippedController& c = GetParam();
    if (c.destroyGhost) {
        g->destroy(g.entity("ghost"));
        g.frames(1);
    }
    g.axis(c.x, c.z);
    // The witness on the same trigger shows that the entry was reported to the goal's entity.
    ASSERT_TRUE(until([&] { return g->device().vibrations() == 1; }));
    g.axis(0, 0);
    g.frames(30);
    EXPECT_EQ(g->device().vibrations(), 1);
    EXPECT_EQ(g->log().lines(), std::vector<std::string>{"vibrez"});
    EXPECT_FALSE(panel().activeSelf());
    // The goal that is wired still works afterwards.
    g.axis(0, 1);
    ASSERT_TRUE(until([&] { return completions() == 1; }));
    EXPECT_TRUE(panel().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Level, GoalWithoutController,
                         ::testing::Values(SkippedController{"Unset", 0, -1, false},
                                           SkippedController{"Destroyed", -1, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A goal copy drives the controller copy of its own number even when the entity it names carries
// another copy first.
TEST(GoalCopies, GoalDrivesTheControllerOfItsOwnNumber) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Level Goal Copies"));
    const auto* goal = g.entity("goal").getComponent<game::LevelGoal>();
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(goal->MyScript.get(), nullptr);
    EXPECT_EQ(goal->MyScript->classInfo()->name, "MyScript2");
    for (int i = 0; i < 120 && g->log().count("Felicitari") == 0; ++i) g.frames(1);
    EXPECT_EQ(g->log().count("Felicitari"), 1u);
    EXPECT_TRUE(g.entity("panel2").activeSelf());
    EXPECT_FALSE(g.entity("panel1").activeSelf());
}

// A goal copy wired to a ball carrying only another copy's controller is refused where it is
// wired, and the scene that ran goes on untouched.
TEST(GoalCopies, AGoalWiredToAnotherCopysControllerIsRefused) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Level Goal"));
    const size_t entities = g->entityCount();
    const int loads = g->sceneLoads();
    std::string error;
    EXPECT_FALSE(g->loadSceneNow("Test Level Bad Goal Pair", error));
    EXPECT_THAT(error, ::testing::HasSubstr("test_level_bad_goal_pair.json"));
    EXPECT_THAT(error, ::testing::HasSubstr(
                           "LevelComplete2.MyScript at /entities/1/scripts/0/MyScript: entity "
                           "'ball' has no MyScript2 (it carries PhysicsBody, SphereCollider, "
                           "MyScript1)"));
    EXPECT_EQ(g->sceneName(), "Test Level Goal");
    EXPECT_EQ(g->sceneLoads(), loads);
    EXPECT_EQ(g->entityCount(), entities);
}

}  // namespace
}  // namespace level_test
