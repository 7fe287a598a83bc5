// Pausing and going back in the game's own scenes: the menu's buttons and music.
#include <gtest/gtest.h>

#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/scene/device.hpp"
#include "support/test_game.hpp"

namespace game_test {
namespace {

using T = host::InputEvent::Type;

TEST(PauseInTheMenu, AHeldButtonIsLetGoWithoutItsClick) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("Menu"));
    g.frames(1);
    g.press("PlayButton");
    host::InputEvent e;
    e.type = T::Suspend;
    e.name = "background";
    g.input(e);
    g.frames(1);
    ASSERT_TRUE(g->paused());
    e.type = T::Wake;
    g.input(e);
    g.frames(2);
    EXPECT_FALSE(g->paused());
    g.release("PlayButton");  // the finger's late up is no click either
    g.frames(2);
    EXPECT_EQ(g->sceneName(), "Menu");
    EXPECT_FALSE(g->device().quitRequested());
}

TEST(PauseSounds, MusicStandsStillWhilePausedAndGoesOnAfter) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("Test Audio Music"));
    g.frames(30);
    host::Entity* music = g->findByName("Music");
    ASSERT_NE(music, nullptr);
    auto* channel = music->getComponent<host::AudioChannel>();
    ASSERT_TRUE(channel->isPlaying());
    const double at = channel->position();
    g->pause("button");
    EXPECT_TRUE(g.audio().paused());
    g.frames(30);
    EXPECT_EQ(channel->position(), at);
    g->resume();
    EXPECT_FALSE(g.audio().paused());
    g.frames(30);
    EXPECT_NEAR(channel->position(), at + 30.0 / 60.0, 1e-3);
}

// Escape on the menu quits, except where there is nothing to quit to (a page): there it does
// nothing at all, and the trace shows no quit.
TEST(BackOnTheMenu, QuitsOnlyWhereQuittingIsAllowed) {
    for (const bool allowed : {true, false}) {
        testing_support::TestGame g;
        ASSERT_TRUE(g.load("Menu"));
        g->device().setQuitAllowed(allowed);
        g.frames(1);
        host::InputEvent back;
        back.type = host::InputEvent::Type::Back;
        g.input(back);
        g.frames(2);
        EXPECT_EQ(g->device().quitRequested(), allowed) << "allowed: " << allowed;
        EXPECT_EQ(g->sceneName(), "Menu");
        EXPECT_FALSE(g->paused());
    }
}

}  // namespace
}  // namespace game_test
