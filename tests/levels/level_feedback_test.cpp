// The feedback the prefabs bring to a real level: a fall splashes, flashes and plays its sound
// once; the goal bursts and plays its jingle once; the jump button and the panel's buttons sound.
#include <gtest/gtest.h>

#include <string>

#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "support/test_game.hpp"

namespace levels_test {

using testing_support::TestGame;

// Each test gets a freshly loaded Level 1, so play counts start anew. A test sets the input, steps
// frames until the awaited effect shows, then inspects sounds and spawned entities on that very
// frame.
class LevelFeedback : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.load("Level 1")); }
    // Looks among the top-level entities by name, not by scene id, and skips those no longer
    // alive. Gives null when none matches, so callers assert before using the result.
    host::Entity* root(const std::string& name) {
        for (host::Entity* e : g->roots())
            if (e->alive() && e->name() == name) return e;
        return nullptr;
    }
    // The entity must carry an AudioChannel, as the pointer is used unchecked.
    int plays(const std::string& id) {
        return g.entity(id).getComponent<host::AudioChannel>()->plays();
    }
    TestGame g;
};

TEST_F(LevelFeedback, AFallSplashesFlashesAndSoundsOnce) {
    g.axis(1, 0);  // off the floor's right edge
    // Stops on the frame the splash first sounds, while the burst and flash are still fresh. After
    // 600 frames without one it gives up and the assertion below fails.
    int frame = 0;
    while (plays("hazard/splash") == 0 && frame++ < 600) g.frames(1);
    ASSERT_EQ(plays("hazard/splash"), 1) << "the ball never fell in";
    const host::Entity* splash = root("HazardBurst");
    ASSERT_NE(splash, nullptr);
    EXPECT_GT(splash->position().x, 5.0f) << "where the ball fell, off the right edge";
    EXPECT_FALSE(splash->getComponent<host::ParticleEmitter>()->particles().empty());
    const host::Entity* flash = root("HazardFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->activeSelf());
    // With the stick still held, the ball could roll off again and add a second splash to the
    // count.
    g.axis(0, 0);
    g.frames(60);
    EXPECT_EQ(plays("hazard/splash"), 1);
    // Read through the pointer taken earlier: the flash is switched off, not removed.
    EXPECT_FALSE(flash->activeSelf()) << "the flash is short";
}

TEST_F(LevelFeedback, TheGoalBurstsAndPlaysItsJingleOnArrival) {
    g.axis(0, 1);
    int frame = 0;
    while (!g.entity("hud/panel").activeInHierarchy() && frame++ < 600) g.frames(1);
    ASSERT_TRUE(g.entity("hud/panel").activeInHierarchy());
    EXPECT_EQ(plays("beacon/jingle"), 1);
    const host::Entity* burst = root("BeaconTriggerBurst");
    ASSERT_NE(burst, nullptr);
    // An exact count works because the loop ended on the frame the panel appeared, before any
    // particle has expired.
    EXPECT_EQ(burst->getComponent<host::ParticleEmitter>()->particles().size(), 80u);
}

TEST_F(LevelFeedback, TheJumpButtonAndThePanelsButtonsSound) {
    g.frames(1);
    g.click("JumpButton");
    g.frames(1);
    const auto* jump = g.entity("hud/jump").getComponent<host::AudioChannel>();
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->clip, "jump.wav");
    EXPECT_EQ(jump->plays(), 1);
    g.click("PauseButton");
    // A frame runs after the click so that its effect is in place before the count is read.
    g.frames(1);
    EXPECT_EQ(plays("levelHud/pause/button"), 1);
    EXPECT_EQ(g.entity("levelHud/pause/button").getComponent<host::AudioChannel>()->clip,
              "click.wav");
}

}  // namespace levels_test
