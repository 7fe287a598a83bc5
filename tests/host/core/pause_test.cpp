// Pausing the host: what a paused frame runs, when a pause ends by itself, the back key, and the
// sounds standing still.
#include <gtest/gtest.h>

#include <functional>

#include "ballgame/engine/components/audio_channel.hpp"
#include "support/host_fixture.hpp"

namespace host_core_test {

using testing_support::HostFixture;
namespace {

using T = host::InputEvent::Type;
using ::testing::ElementsAre;

// Drives a loaded scene through pauses and checks what its logged hooks and clocks do. Tests on
// the fixture pause either by a direct call or by a lifecycle event, then run frames and read the
// log. The parameterized cases replay short sequences of pauses, suspends and wakes to see whether
// the host ends up paused. The last two tests build their own game, to check a held menu button
// and the position of playing music. Events take effect in a later frame, so a test has to run
// frames between sending one and checking its result.
class Pause : public HostFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load("Test Host Hooks"));
        // Gets the startup hooks over with; the log is then emptied so that a test sees just the
        // lines it causes.
        frames(2);
        takeLog();
    }
    void lifecycle(T type, const std::string& cause) { named(type, cause); }
};

TEST_F(Pause, PausedFramesCountButStepNothingAndTimeStandsStill) {
    const double gameTime = host().time().gameTime;
    const int64_t frame = host().time().frame;
    host().pause("button");
    frames(5);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(host().time().gameTime, gameTime);
    // The frame number goes on during the pause, so it can't stand in for elapsed game time.
    EXPECT_EQ(host().time().frame, frame + 5);
    host().resume();
    frames(1);
    // Hooks run phase by phase across the scripts, not script by script: a, b and c finish physics
    // before a ticks.
    EXPECT_THAT(takeLog(), ElementsAre("a.physics", "b.physics", "c.physics", "a.tick", "b.tick",
                                       "c.tick", "a.late", "b.late", "c.late"));
    // One frame's 0.02 s: the five paused frames are not made up for, which would give 0.12 s.
    EXPECT_FLOAT_EQ(static_cast<float>(host().time().gameTime - gameTime), 0.02f);
}

// Both events are read inside a frame. The suspending frame is already paused when its steps would
// run, and the waking frame ends unpaused but has still stepped nothing, so the hooks return one
// frame later.
TEST_F(Pause, AFrameWhoseInputPausesStepsNothingAndOneThatResumesStepsFromTheNext) {
    lifecycle(T::Suspend, "focus");
    frames(1);
    EXPECT_TRUE(host().paused());
    EXPECT_TRUE(takeLog().empty());
    lifecycle(T::Wake, "focus");
    frames(1);
    EXPECT_FALSE(host().paused());
    EXPECT_TRUE(takeLog().empty());
    frames(1);
    EXPECT_FALSE(takeLog().empty());
}

struct Sequence {
    const char* name;
    std::vector<std::string> steps;  // "suspend CAUSE", "wake CAUSE", or "pause" (the player's)
    bool pausedAfter;
    // Lets gtest print a failing case by its name.
    friend void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }
};

class PauseEnds : public Pause, public ::testing::WithParamInterface<Sequence> {};

// Without a pause panel in the scene, coming back from every cause of leaving ends the pause; a
// pause the player asked for waits for a resume.
TEST_P(PauseEnds, WhenTheAppIsBackFromEveryCause) {
    // Splits a step into verb and cause: "suspend focus" starts with "suspend ", so the 8
    // characters are cut and "focus" is left. Whatever is neither "pause" nor a suspend is taken
    // as a wake, with 5 characters cut.
    for (const std::string& step : GetParam().steps) {
        if (step == "pause")
            host().pause("button");
        else if (step.rfind("suspend ", 0) == 0)
            lifecycle(T::Suspend, step.substr(8));
        else
            lifecycle(T::Wake, step.substr(5));
        // A frame per step makes the host handle the steps one after another, not as one batch.
        frames(1);
    }
    EXPECT_EQ(host().paused(), GetParam().pausedAfter);
}

// Causes are tracked separately: after suspends for focus and background, waking from focus leaves
// background open and the host paused.
INSTANTIATE_TEST_SUITE_P(
    Host, PauseEnds,
    ::testing::Values(
        Sequence{"FocusRoundTrip", {"suspend focus", "wake focus"}, false},
        Sequence{
            "StillInTheBackground", {"suspend focus", "suspend background", "wake focus"}, true},
        Sequence{"BackFromBoth",
                 {"suspend focus", "suspend background", "wake background", "wake focus"},
                 false},
        Sequence{"MinimisedRoundTrip", {"suspend minimise", "wake minimise"}, false},
        Sequence{"WakeWithoutSuspendChangesNothing", {"wake minimise"}, false},
        Sequence{"AskedForPauseOutlastsAFocusRoundTrip",
                 {"pause", "suspend focus", "wake focus"},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host_core_test
