// The two volume scripts: the stored volume is pushed into the channel on every frame. And the
// Menu's volume slider, which reaches the live music through MusicVolumeControl.
#include <gtest/gtest.h>

#include "audio/bg_sound_script.hpp"
#include "audio/music_volume.hpp"
#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "host/ui/ui_system.hpp"
#include "support/test_game.hpp"

namespace audio_test {
namespace {

using testing_support::TestGame;

struct Channels {
    host::AudioChannel* manager;
    host::AudioChannel* change;
};

// Looks the entities up on each call. Pointers from an earlier call are good only until the scene
// is loaded again.
Channels channels(TestGame& g) {
    return {g.entity("manager").getComponent<host::AudioChannel>(),
            g.entity("change").getComponent<host::AudioChannel>()};
}

// Goes through the scripts, which only store the value; the channels get it on the next frame.
void setVolume(TestGame& g, float v) {
    g.script<game::VolumeManager>("manager").SetVolume(v);
    g.script<game::VolumeValueChange>("change").SetVolume(v);
}

TEST(MusicVolume, SetVolumeTakesEffectAtTheNextFrameUnclamped) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Audio Volume"));
    // Lets the scripts push their starting volume of 1 before the table begins.
    g.frames(1);
    // A table of calls, each seen on the next frame by both names of the script.
    for (float v : {0.0f, 1.0f, 0.25f, 1.7f, -0.5f}) {
        SCOPED_TRACE(v);
        setVolume(g, v);
        const Channels before = channels(g);
        // This check needs each value in the table to differ from the one before it, and the first
        // to differ from 1. A repeated value would fail here though nothing was wrong.
        EXPECT_NE(before.manager->currentVolume(), v) << "applied before the frame";
        g.frames(1);
        EXPECT_FLOAT_EQ(channels(g).manager->currentVolume(), v);
        EXPECT_FLOAT_EQ(channels(g).change->currentVolume(), v);
    }
}

// Writes to the channels directly, behind the scripts' backs. The scripts still store 1, so the
// next frame puts it back over the 0.2.
TEST(MusicVolume, FullVolumeIsReappliedOverOtherWrites) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Audio Volume"));
    g.frames(1);
    const Channels c = channels(g);
    c.manager->setVolume(0.2f);
    c.change->setVolume(0.2f);
    g.frames(1);
    EXPECT_FLOAT_EQ(c.manager->currentVolume(), 1.0f);
    EXPECT_FLOAT_EQ(c.change->currentVolume(), 1.0f);
}

TEST(MusicVolume, AnOrdinarySceneEntityStartsAgainAtFullVolume) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Audio Volume"));
    g.frames(1);
    setVolume(g, 0.0f);
    g.frames(1);
    g->loadScene("Test Audio Volume");
    g.frames(1);
    // The channels are fetched afresh because the load replaced both entities. Unlike the
    // persistent music, these keep nothing of the 0 set before.
    EXPECT_FLOAT_EQ(channels(g).manager->currentVolume(), 1.0f);
    EXPECT_FLOAT_EQ(channels(g).change->currentVolume(), 1.0f);
}

// Runs the real Menu with its music. The channel is found once, through the singleton, and stays
// valid across later loads because that entity persists; the slider belongs to the scene and is
// looked up for every drag.
class MenuVolumeSlider : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("Menu"));
        g.frames(1);
        ASSERT_NE(game::BgSoundScript::Instance(), nullptr);
        channel = game::BgSoundScript::Instance()->entity().getComponent<host::AudioChannel>();
        ASSERT_NE(channel, nullptr);
    }
    // A finger goes down on the menu's slider at `from` of its width, moves to `to` and comes
    // up, a frame for each.
    void drag(float from, float to) {
        host::Entity& slider = g.entity("volume/slider");
        ASSERT_NE(slider.getComponent<host::SliderControl>(), nullptr);
        const host::UiBox box = g->ui().boxOf(slider);
        const float y = box.center().y;
        using T = host::InputEvent::Type;
        // A new pointer id for each drag, so that no drag is taken for the continuation of an
        // earlier one.
        ++finger;
        for (auto [type, fraction] : {std::pair{T::PointerDown, from},
                                      std::pair{T::PointerMove, to}, std::pair{T::PointerUp, to}}) {
            host::InputEvent e;
            e.type = type;
            e.pointer = finger;
            // Fractions outside 0 to 1 are meant: -0.2 is a fifth of the width to the left of the
            // slider, which tests a finger that leaves it while dragging.
            e.position = {box.x + box.w * fraction, y};
            g.input(e);
            g.frames(1);
        }
    }

    TestGame g;
    host::AudioChannel* channel = nullptr;
    int finger = 0;
};

TEST_F(MenuVolumeSlider, DraggingSetsTheMusicVolumeFromTheLeftEndToTheRight) {
    EXPECT_FLOAT_EQ(channel->currentVolume(), 1.0f);
    EXPECT_FLOAT_EQ(g.entity("volume/slider").getComponent<host::SliderControl>()->value(), 1.0f);
    struct Drag {
        float from, to, volume;
    };
    // Where the finger ends decides the volume, not how far it moved: 0.1 to 0.5 gives 0.5. All
    // rows run in one game, and each expected volume differs from the one before, starting from 1,
    // so a drag that did nothing would fail.
    for (const Drag& d :
         {Drag{0.5f, -0.2f, 0.0f},  // past the left end
          Drag{0.1f, 0.5f, 0.5f}, Drag{0.9f, 1.3f, 1.0f}, Drag{0.0f, 0.25f, 0.25f}}) {
        SCOPED_TRACE(d.to);
        drag(d.from, d.to);
        EXPECT_FLOAT_EQ(channel->currentVolume(), d.volume);
    }
}

TEST_F(MenuVolumeSlider, StillReachesTheMusicAfterTheMenuReloads) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        g->loadScene("Menu");
        g.frames(1);
        // `channel` was found on the first visit. This shows that it still belongs to the living
        // singleton, so the volumes read below are those of the music being heard.
        ASSERT_EQ(channel->entity().getComponent<game::BgSoundScript>(),
                  game::BgSoundScript::Instance())
            << "the music entity is the one of the first visit";
        // Down to 0 and then up to 0.5, so both drags have to change the volume, on the second
        // visit too, which begins at the 0.5 left by the first.
        drag(0.3f, 0.0f);
        EXPECT_FLOAT_EQ(channel->currentVolume(), 0.0f);
        drag(0.0f, 0.5f);
        EXPECT_FLOAT_EQ(channel->currentVolume(), 0.5f);
    }
}

TEST_F(MenuVolumeSlider, ComingBackToTheMenuShowsTheVolumeLeftThere) {
    drag(0.5f, 0.2f);
    ASSERT_FLOAT_EQ(channel->currentVolume(), 0.2f);
    ASSERT_TRUE(g.load("Level 1"));
    g.frames(3);
    g->loadScene("Menu");
    g.frames(2);
    // The slider is a new one, so it has to take its value from the music. The opposite direction
    // would put the music back to the slider's own starting value.
    EXPECT_FLOAT_EQ(g.entity("volume/slider").getComponent<host::SliderControl>()->value(), 0.2f);
    EXPECT_FLOAT_EQ(channel->currentVolume(), 0.2f) << "the new slider does not reset the music";
}

}  // namespace
}  // namespace audio_test
