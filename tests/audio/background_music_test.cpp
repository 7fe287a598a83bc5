// The music entity across scene loads: one survivor, never restarted, volume kept.
#include <gtest/gtest.h>

#include <fstream>

#include "audio/bg_sound_script.hpp"
#include "audio/music_volume.hpp"
#include "ballgame/engine/components/audio_channel.hpp"
#include "host/trace/trace.hpp"
#include "support/temp_folder.hpp"
#include "support/test_game.hpp"

namespace audio_test {
namespace {

using testing_support::TestGame;

// Destroyed entities are passed over, so a copy that has removed itself is not counted as a second
// survivor even if it is still listed among the roots.
std::vector<host::Entity*> musicEntities(TestGame& g) {
    std::vector<host::Entity*> out;
    for (host::Entity* e : g->roots())
        if (e->alive() && e->name() == "Music") out.push_back(e);
    return out;
}

TEST(BackgroundMusic, SurvivesLoadsOfItsOwnSceneWithoutRestarting) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Audio Music"));
    g.frames(60);
    ASSERT_EQ(musicEntities(g).size(), 1u);
    host::Entity* first = musicEntities(g).front();
    // Kept to prove identity later: an entity made anew under the same name would have another
    // handle.
    const host::EntityHandle handle = first->handle();
    ASSERT_EQ(game::BgSoundScript::Instance(), first->getComponent<game::BgSoundScript>());
    // This pointer is used again after four scene loads, which is possible only because the music
    // entity persists through them.
    auto* channel = first->getComponent<host::AudioChannel>();
    ASSERT_TRUE(channel->isPlaying());
    const double before = channel->position();
    EXPECT_NEAR(before, 1.0, 1e-3);

    // Once straight again, once by way of a scene without music.
    for (const char* route : {"Test Audio Music", "Test Audio Elsewhere"}) {
        g->loadScene(route);
        g.frames(1);
        g->loadScene("Test Audio Music");
        g.frames(1);
    }
    // 60 frames, then two routes of two frames each, then 26 make 90. At 60 frames a second the
    // unbroken music stands at 1.5 s; a restart on the last load would leave it below half a
    // second.
    g.frames(26);  // 90 frames in all
    const auto alive = musicEntities(g);
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive.front()->handle(), handle);
    EXPECT_TRUE(alive.front()->persistent());
    EXPECT_EQ(channel->plays(), 1);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_GT(channel->position(), before);
    EXPECT_NEAR(channel->position(), 1.5, 1e-3);
    EXPECT_EQ(g.audio().playingCount(), 1);
    EXPECT_EQ(game::BgSoundScript::Instance(), alive.front()->getComponent<game::BgSoundScript>());
}

// The copy that each reload brings destroys itself in onCreate, before its channel would start.
TEST(BackgroundMusic, TheCopyAReloadBringsNeverSounds) {
    testing_support::TempFolder folder("audio-music");
    const auto file = folder.path() / "run.jsonl";
    size_t sounds = 0;
    {
        // The trace is declared after the game and so is destroyed before it. It must be detached
        // with setTrace(nullptr) first, or the game would still hold it while unloading.
        TestGame g;
        host::Trace trace(file);
        g->setTrace(&trace);
        ASSERT_TRUE(g.load("Test Audio Music"));
        for (int i = 0; i < 3; ++i) {
            g->loadScene("Test Audio Music");
            g.frames(2);
        }
        // The file is read while the trace is still open, so buffered lines have to be written out
        // first.
        trace.flush();
        g->setTrace(nullptr);
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (line.find("\"event\":\"sound\"") != std::string::npos) ++sounds;
    }
    // One load and three reloads bring four music entities, but only the first may start a sound.
    EXPECT_EQ(sounds, 1u);
}

TEST(BackgroundMusic, ChosenVolumeStaysWithThePersistentEntity) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Audio Music"));
    g.frames(1);
    host::Entity& music = *musicEntities(g).front();
    // A value other than the full volume a new script starts with, so that a reload that reset it
    // would show.
    music.getComponent<game::VolumeValueChange>()->SetVolume(0.3f);
    g->loadScene("Test Audio Music");
    g.frames(2);
    EXPECT_FLOAT_EQ(music.getComponent<host::AudioChannel>()->currentVolume(), 0.3f);
}

// The instance pointer is static and could outlive its game. If it did, the next run's music would
// be taken for a copy and destroy itself, leaving that run silent. The inner block ends the first
// game before the second is made.
TEST(BackgroundMusic, ANewRunStartsWithoutASingleton) {
    {
        TestGame g;
        ASSERT_TRUE(g.load("Test Audio Music"));
        g.frames(1);
        ASSERT_NE(game::BgSoundScript::Instance(), nullptr);
    }
    TestGame g;
    // Checked before any scene is loaded, when nothing in the new game can have set it.
    EXPECT_EQ(game::BgSoundScript::Instance(), nullptr);
    ASSERT_TRUE(g.load("Test Audio Music"));
    g.frames(1);
    EXPECT_EQ(musicEntities(g).size(), 1u);
    EXPECT_NE(game::BgSoundScript::Instance(), nullptr);
}

}  // namespace
}  // namespace audio_test
