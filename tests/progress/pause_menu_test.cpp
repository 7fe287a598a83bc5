// A level's pause, from each cause: nothing stays held, nothing moves while the panel shows, and
// the panel's buttons go on from the same state, start the level again or leave for the menu.
#include <gtest/gtest.h>

#include "ballgame/engine/components/physics_body.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "level/joybutton.hpp"
#include "support/test_game.hpp"

namespace progress_test {
namespace {

using T = host::InputEvent::Type;
using testing_support::TestGame;

struct Still {
    host::Vec3 ball, velocity;
    double gameTime;
    std::string timer;
    bool operator==(const Still&) const = default;
};

class LevelPause : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("Level 1"));
        g.frames(1);
    }
    host::VirtualJoystick& stick() {
        return *g.entity("hud/joystick").getComponent<host::VirtualJoystick>();
    }
    bool jumpHeld() { return g.script<game::Joybutton>("hud/jump").Pressed; }
    bool panelShows() { return g.entity("levelHud/pause/panel").activeSelf(); }
    Still still() {
        return Still{g.entity("ball").position(),
                     g.entity("ball").getComponent<host::PhysicsBody>()->velocity(),
                     g->time().gameTime,
                     g.entity("levelHud/timer").getComponent<host::TextLabel>()->text};
    }
    void event(T type, const std::string& name = {}, int pointer = 0, host::Vec2 at = {}) {
        host::InputEvent e;
        e.type = type;
        e.name = name;
        e.pointer = pointer;
        e.position = at;
        g.input(e);
    }
    // A finger rolls the ball forward, another holds the jump button, and a key is down.
    void holdEverything() {
        event(T::PointerDown, {}, 1, {200, 520});
        event(T::PointerMove, {}, 1, {200, 430});
        event(T::PointerDown, {}, 2, {1110, 550});
        event(T::KeyDown, "Right");
        g.frames(20);
        ASSERT_TRUE(stick().held());
        ASSERT_TRUE(jumpHeld());
    }
    TestGame g;
};

struct Cause {
    const char* name;
    T type;           // Suspend, Back, or Click of the pause button
    const char* arg;  // the cause or the button
    friend void PrintTo(const Cause& c, std::ostream* os) { *os << c.name; }
};

class PauseFrom : public LevelPause, public ::testing::WithParamInterface<Cause> {};

TEST_P(PauseFrom, LetsGoOfEverythingHoldsStillAndResumesFromTheSameState) {
    holdEverything();
    event(GetParam().type, GetParam().arg);
    g.frames(1);
    ASSERT_TRUE(g->paused());
    EXPECT_TRUE(panelShows());
    EXPECT_FALSE(g.entity("levelHud/pause/button").activeSelf());
    EXPECT_FALSE(stick().held());
    EXPECT_EQ(stick().vertical(), 0.0f);
    EXPECT_FALSE(jumpHeld());
    EXPECT_FALSE(g->keyboard().held("Right"));
    const Still paused = still();
    g.frames(90);
    EXPECT_EQ(still(), paused);
    // The app comes back: the panel waits for a touch.
    if (GetParam().type == T::Suspend) {
        event(T::Wake, GetParam().arg);
        g.frames(3);
        EXPECT_TRUE(g->paused());
        EXPECT_EQ(still(), paused);
    }
    g.click("ResumeButton");
    g.frames(1);
    EXPECT_FALSE(g->paused());
    EXPECT_FALSE(panelShows());
    EXPECT_TRUE(g.entity("levelHud/pause/button").activeSelf());
    EXPECT_EQ(still(), paused);
    g.frames(1);
    EXPECT_FLOAT_EQ(static_cast<float>(g->time().gameTime - paused.gameTime), 1.0f / 60.0f);
    // The stick is free for the next finger.
    event(T::PointerDown, {}, 3, {200, 520});
    event(T::PointerMove, {}, 3, {290, 520});
    g.frames(1);
    EXPECT_FLOAT_EQ(stick().horizontal(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Level, PauseFrom,
                         ::testing::Values(Cause{"Button", T::Click, "PauseButton"},
                                           Cause{"BackKey", T::Back, ""},
                                           Cause{"Background", T::Suspend, "background"},
                                           Cause{"FocusLost", T::Suspend, "focus"},
                                           Cause{"Minimised", T::Suspend, "minimise"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level paused for a while and resumed ends where the same level run without the pause ends.
TEST(LevelPauseTwin, EndsExactlyWhereTheUnpausedRunEnds) {
    TestGame plain, paused;
    for (TestGame* g : {&plain, &paused}) {
        ASSERT_TRUE(g->load("Level 1"));
        g->axis(0, 1);
        g->frames(40);
        g->axis(0.5f, 0);
        g->frames(10);
    }
    host::InputEvent e;
    e.type = T::Suspend;
    e.name = "focus";
    paused.input(e);
    paused.frames(30);
    e.type = T::Wake;
    paused.input(e);
    paused.click("ResumeButton");
    paused.frames(1);
    // The pause let go of the stick, as a lifted finger would: so does the twin.
    plain.axis(0, 0);
    for (TestGame* g : {&plain, &paused}) g->frames(120);
    EXPECT_EQ(paused.entity("ball").position(), plain.entity("ball").position());
    EXPECT_EQ(paused->time().gameTime, plain->time().gameTime);
    EXPECT_EQ(paused.entity("levelHud/timer").getComponent<host::TextLabel>()->text,
              plain.entity("levelHud/timer").getComponent<host::TextLabel>()->text);
}

TEST_F(LevelPause, BackKeyOnThePanelResumes) {
    event(T::Back);
    g.frames(1);
    ASSERT_TRUE(panelShows());
    event(T::Back);
    g.frames(1);
    EXPECT_FALSE(g->paused());
    EXPECT_FALSE(panelShows());
    EXPECT_FALSE(g->device().quitRequested());
}

TEST_F(LevelPause, RetryStartsTheLevelAgainAndMenuLeavesBothUnpaused) {
    g.frames(30);
    g.click("PauseButton");
    g.frames(1);
    const int loads = g->sceneLoads();
    g.click("PauseRetryButton");
    g.frames(1);
    EXPECT_EQ(g->sceneLoads(), loads + 1);
    EXPECT_EQ(g->sceneName(), "Level 1");
    EXPECT_FALSE(g->paused());
    EXPECT_FALSE(g.audio().paused());
    EXPECT_FALSE(panelShows());
    g.click("PauseButton");
    g.frames(1);
    g.click("PauseMenuButton");
    g.frames(1);
    EXPECT_EQ(g->sceneName(), "Menu");
    EXPECT_FALSE(g->paused());
}

TEST_F(LevelPause, ThePanelsBackdropKeepsTouchesFromTheControlsBeneath) {
    g.click("PauseButton");
    g.frames(1);
    event(T::PointerDown, {}, 1, {200, 520});
    event(T::PointerDown, {}, 2, {1110, 550});
    g.frames(1);
    EXPECT_FALSE(stick().held());
    EXPECT_FALSE(jumpHeld());
}

}  // namespace
}  // namespace progress_test
