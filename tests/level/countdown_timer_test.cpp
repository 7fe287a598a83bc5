// The level timer in a scene: its label, when it asks for the next scene, and the loader's one
// load for many asks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ballgame/engine/ui/ui_components.hpp"
#include "level/countdown_timer.hpp"
#include "support/float_text.hpp"
#include "support/param_name.hpp"
#include "support/test_game.hpp"

namespace level_test {
namespace {

using testing_support::TestGame;

constexpr const char* kAfter = "Test Level After";

class CountdownTimer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("Test Level Countdown"));
        loadsAtStart = g->sceneLoads();
    }
    std::string label() { return g.entity("timer").getComponent<host::TextLabel>()->text; }
    // The timer's entity survives the load it asks for, so its last label can be read.
    void keepTimer() { g->markPersistent(g.entity("timer")); }
    void steps(std::initializer_list<float> dts) {
        for (float dt : dts) g.frames(1, dt);
    }
    TestGame g;
    int loadsAtStart = 0;
};

TEST_F(CountdownTimer, LabelKeepsAuthoredTextUntilFirstFrameThenShows99) {
    EXPECT_EQ(label(), "authored");
    g.frames(1);
    EXPECT_EQ(label(), "Time : 99");
    EXPECT_EQ(g->sceneLoads(), loadsAtStart);
}

struct Step {
    float dt;
    const char* text;
};

void PrintTo(const Step& c, std::ostream* os) {
    *os << "dt " << testing_support::shortestText(c.dt);
}

class CountdownTimerStep : public CountdownTimer, public ::testing::WithParamInterface<Step> {};

TEST_P(CountdownTimerStep, OneFrameLeavesLabelAndNoLoad) {
    g.frames(1, GetParam().dt);
    EXPECT_EQ(label(), GetParam().text);
    EXPECT_EQ(g->sceneLoads(), loadsAtStart);
    EXPECT_EQ(g->sceneName(), "Test Level Countdown");
}

INSTANTIATE_TEST_SUITE_P(Remaining, CountdownTimerStep,
                         ::testing::Values(Step{0.4f, "Time : 99"},   // 98.6 left
                                           Step{0.5f, "Time : 99"},   // 98.5
                                           Step{0.6f, "Time : 98"},   // 98.4
                                           Step{98.6f, "Time : 0"}),  // 0.4
                         testing_support::PrintedName());

TEST_F(CountdownTimer, FrameCrossingZeroShowsUnsignedZeroAndLoads) {
    keepTimer();
    steps({98.99f});
    EXPECT_NEAR(g.script<game::CountDownTimer>("timer").secondsLeft(), 0.01f, 1e-4f);
    EXPECT_EQ(g->sceneLoads(), loadsAtStart);
    steps({0.016f});  // 0.01 -> -0.006
    EXPECT_EQ(label(), "Time : 0");
    EXPECT_EQ(g->sceneName(), kAfter);
    EXPECT_EQ(g->sceneLoads(), loadsAtStart + 1);
}

TEST_F(CountdownTimer, VeryLongFrameShowsSignBeforeTextAndLoads) {
    keepTimer();
    steps({98.7f, 1.0f});  // 0.3 -> -0.7
    EXPECT_EQ(label(), "-Time : 1");
    EXPECT_EQ(g->sceneName(), kAfter);
}

TEST_F(CountdownTimer, LoadsOnTheFrameWhereTimesAddUpToExactly99) {
    keepTimer();
    steps({49.5f, 49.25f});  // exact in floats: 0.25 left
    EXPECT_EQ(g->sceneLoads(), loadsAtStart);
    steps({0.25f});  // exactly 0 counts as used up
    EXPECT_EQ(label(), "Time : 0");
    EXPECT_EQ(g->sceneName(), kAfter);
}

TEST_F(CountdownTimer, ManyAsksInOneFrameGiveOneLoad) {
    // Three timers (one without a label) expire in the same frame and all ask.
    steps({100});
    EXPECT_EQ(g->sceneName(), kAfter);
    EXPECT_EQ(g->sceneLoads(), loadsAtStart + 1);
    g.frames(5);  // the timers went with their scene
    EXPECT_EQ(g->sceneLoads(), loadsAtStart + 1);
}

TEST_F(CountdownTimer, ExpiredTimerAsksAgainEveryFrame) {
    keepTimer();
    steps({100});
    EXPECT_EQ(g->sceneLoads(), loadsAtStart + 1);
    steps({0.016f, 0.016f});
    EXPECT_EQ(g->sceneLoads(), loadsAtStart + 3);
    EXPECT_EQ(label(), "-Time : 1");
}

// Reaching the goal shows the completion panel and stops nothing: waiting on the panel, the
// player is still sent to levelToLoad when the 99 seconds are up.
TEST(CountdownTimerPastGoal, LoadsOnTimeWhileCompletionPanelIsShown) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Level Countdown Goal"));
    const int loadsAtStart = g->sceneLoads();
    host::Entity& panel = g.entity("hud/panel");
    const auto label = [&] {
        return g.entity("levelHud/timer").getComponent<host::TextLabel>()->text;
    };
    g.frames(312, 0.25f);  // quarters add up exactly: 78 seconds
    ASSERT_FALSE(panel.activeSelf());
    g.entity("ball").setPosition(g.entity("goal").position());
    g.frames(4, 0.25f);
    ASSERT_TRUE(panel.activeSelf()) << "the ball reached the goal";
    EXPECT_EQ(g->log().count("Felicitari"), 1u);
    EXPECT_EQ(label(), "Time : 20");  // 20 seconds left

    g.frames(79, 0.25f);  // waiting on the panel until 0.25 seconds are left
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(label(), "Time : 0");
    EXPECT_EQ(g->sceneLoads(), loadsAtStart);
    g.frames(1, 0.25f);
    EXPECT_EQ(g->sceneName(), kAfter);
    EXPECT_EQ(g->sceneLoads(), loadsAtStart + 1);
}

}  // namespace
}  // namespace level_test
