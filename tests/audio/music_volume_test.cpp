// The two volume scripts: the stored volume is pushed into the channel on every frame.
#include <gtest/gtest.h>

#include "audio/music_volume.hpp"
#include "host/core/scene_components.hpp"
#include "support/test_game.hpp"

namespace {

using testing_support::TestGame;

struct Channels {
    host::AudioChannel* manager;
    host::AudioChannel* change;
};

Channels channels(TestGame& g) {
    return {g.entity("manager").getComponent<host::AudioChannel>(),
            g.entity("change").getComponent<host::AudioChannel>()};
}

void setVolume(TestGame& g, float v) {
    g.script<game::VolumeManager>("manager").SetVolume(v);
    g.script<game::VolumeValueChange>("change").SetVolume(v);
}

TEST(MusicVolume, SetVolumeTakesEffectAtTheNextFrameUnclamped) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Audio Volume"));
    g.frames(1);
    // A table of calls, each seen on the next frame by both names of the script.
    for (float v : {0.0f, 1.0f, 0.25f, 1.7f, -0.5f}) {
        SCOPED_TRACE(v);
        setVolume(g, v);
        const Channels before = channels(g);
        EXPECT_NE(before.manager->currentVolume(), v) << "applied before the frame";
        g.frames(1);
        EXPECT_FLOAT_EQ(channels(g).manager->currentVolume(), v);
        EXPECT_FLOAT_EQ(channels(g).change->currentVolume(), v);
    }
}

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
    EXPECT_FLOAT_EQ(channels(g).manager->currentVolume(), 1.0f);
    EXPECT_FLOAT_EQ(channels(g).change->currentVolume(), 1.0f);
}

}  // namespace
