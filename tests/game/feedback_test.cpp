// Feedback a scene author adds: a trigger's burst, sound and flash; a press sound; a label that
// pulses when its text changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/components/physics_body.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "host/components/press_sound.hpp"
#include "host/components/trigger_feedback.hpp"
#include "support/test_game.hpp"

namespace game_test {

using testing_support::TestGame;

// Each test loads the scene afresh, sets a body rolling, presses something or changes a text, and
// steps frames by hand. The outcome is then read back from components: a channel's play count,
// root entities found by name, particles, a font size. The tests step at least one frame after an
// input before they look for its effect.
class Feedback : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("Test Game Feedback"));
        g.frames(1);
    }
    void roll(const std::string& id) {
        g.entity(id).getComponent<host::PhysicsBody>()->setVelocity({0, 0, 6});
    }
    // Root entities whose name is `name`, alive.
    std::vector<host::Entity*> roots(const std::string& name) {
        // An entity that is listed but no longer alive is left out, so the size checks count only
        // what the scene still has.
        std::vector<host::Entity*> out;
        for (host::Entity* e : g->roots())
            if (e->alive() && e->name() == name) out.push_back(e);
        return out;
    }
    int plays(const std::string& id) {
        return g.entity(id).getComponent<host::AudioChannel>()->plays();
    }
    TestGame g;
};

TEST_F(Feedback, TheBallEnteringAGateBurstsPlaysAndFlashesOnce) {
    roll("ball");
    // The count is read before each step, so the loop stops on the very frame the sound starts.
    // The particle and position checks below need that fresh state.
    int frame = 0;
    while (plays("gateSound") == 0 && frame++ < 60) g.frames(1);
    ASSERT_EQ(plays("gateSound"), 1) << "no entry within a second";
    ASSERT_EQ(roots("GateBurst").size(), 1u);
    EXPECT_EQ(plays("gateSound"), 1);
    EXPECT_EQ(g.entity("gate").getComponent<host::TriggerFeedback>()->entries(), 1);

    // The burst bursts where the ball came in, all at once.
    host::Entity& burst = *roots("GateBurst")[0];
    const auto* emitter = burst.getComponent<host::ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    // All twelve particles are there while the emitter no longer emits, so they came out together
    // and not as a stream.
    EXPECT_EQ(emitter->particles().size(), 12u);
    EXPECT_FALSE(emitter->emitting());
    EXPECT_NEAR(burst.position().z, g.entity("ball").position().z, 0.3f);
    EXPECT_LT(burst.position().z, 3.0f) << "at the ball, not at the gate's centre";

    // The flash covers the canvas and fades to nothing, then goes.
    ASSERT_EQ(roots("GateFlash").size(), 1u);
    const host::UiBox box = g->ui().boxOf(*roots("GateFlash")[0]);
    // The box holds two opposite corners of the 1280 by 720 canvas, and so everything between
    // them.
    EXPECT_TRUE(box.contains({0, 0}) && box.contains({1280, 720}));
    // Starting from 1, the first pass demands a flash already below full opacity. Each later pass
    // demands strictly less than the one before, so a fade that stalls for a single frame fails.
    float alpha = 1;
    for (int i = 0; i < 6; ++i) {
        const auto* image = roots("GateFlash")[0]->getComponent<host::ImageElement>();
        EXPECT_LT(image->color.a, alpha);
        alpha = image->color.a;
        g.frames(1);
    }
    g.frames(20);
    // The flash is switched off, not destroyed, so it is still among the roots and index 0 stays
    // valid here.
    EXPECT_FALSE(roots("GateFlash")[0]->activeSelf());
    // Leaving fires nothing; the burst runs out.
    g.frames(40);
    EXPECT_EQ(plays("gateSound"), 1);
    // The reference taken at the entry is still used 66 frames later (6 + 20 + 40), which works
    // only because the burst's entity outlives its particles.
    EXPECT_TRUE(burst.getComponent<host::ParticleEmitter>()->particles().empty());

    // Back in again: the same burst and flash play again.
    g.entity("ball").getComponent<host::PhysicsBody>()->setVelocity({0, 0, -6});
    // The first loop left its count in here; without the reset the way back would get fewer
    // frames. The limit is 120 because the ball has rolled on since it entered and must first come
    // back.
    frame = 0;
    while (plays("gateSound") < 2 && frame++ < 120) g.frames(1);
    EXPECT_EQ(plays("gateSound"), 2);
    EXPECT_EQ(roots("GateBurst").size(), 1u);
    EXPECT_EQ(roots("GateBurst")[0]->getComponent<host::ParticleEmitter>()->particles().size(),
              12u);
    ASSERT_EQ(roots("GateFlash").size(), 1u);
    EXPECT_TRUE(roots("GateFlash")[0]->activeSelf());
}

TEST_F(Feedback, OnlyTheTaggedBodySetsAGateOff) {
    roll("crate");
    g.frames(60);
    // Silence proves something only if the crate really crossed. At 6 units a second, 60 frames
    // carry it at most about 6 units, and a crate stuck before the gate would also play nothing.
    EXPECT_GT(g.entity("crate").position().z, 4.0f) << "the crate passed the gate";
    EXPECT_EQ(plays("crateSound"), 0);
    // Made with the scene, and still idle.
    ASSERT_EQ(roots("CrateGateFlash").size(), 1u);
    EXPECT_FALSE(roots("CrateGateFlash")[0]->activeSelf());
    ASSERT_EQ(roots("CrateGateBurst").size(), 1u);
    EXPECT_TRUE(
        roots("CrateGateBurst")[0]->getComponent<host::ParticleEmitter>()->particles().empty());
}

TEST_F(Feedback, ATakenCoinSparklesThoughItIsGone) {
    roll("ball");
    // The coin is looked up by id on each pass, since a pointer kept from before would dangle once
    // the coin is taken.
    int frame = 0;
    while (g->findBySceneId("coin") && frame++ < 120) g.frames(1);
    ASSERT_EQ(g->findBySceneId("coin"), nullptr) << "the coin was not taken";
    // The burst is a root of its own and not a child of the coin, so it does not go when the coin
    // does.
    const auto sparkles = roots("CoinBurst");
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_GT(sparkles[0]->getComponent<host::ParticleEmitter>()->particles().size(), 0u);
    EXPECT_NEAR(sparkles[0]->position().z, 7.0f, 0.01f) << "at the coin's centre";
    // It plays out, and stays for the next coin that looks the same.
    g.frames(60);
    ASSERT_EQ(roots("CoinBurst").size(), 1u);
    EXPECT_TRUE(roots("CoinBurst")[0]->getComponent<host::ParticleEmitter>()->particles().empty());
}

TEST_F(Feedback, PressesPlayTheirSoundsUnlessTheButtonIsOff) {
    g.click("Button");
    g.frames(1);
    EXPECT_EQ(plays("button"), 1);
    EXPECT_EQ(g.entity("button").getComponent<host::PressSound>()->clip, "click.wav");
    // A bound key presses as a finger does.
    host::InputEvent space;
    // Only the key going down is sent, never its release, so the sound has to come from the press
    // itself.
    space.type = host::InputEvent::Type::KeyDown;
    space.name = "Space";
    g.input(space);
    g.frames(1);
    EXPECT_EQ(plays("jump"), 1);
    EXPECT_EQ(g.entity("jump").getComponent<host::PressSound>()->clip, "jump.wav");
    g.entity("button").getComponent<host::ButtonControl>()->interactable = false;
    g.click("Button");
    g.frames(1);
    // The first click already made this 1; a sound from the switched-off button would make it 2.
    EXPECT_EQ(plays("button"), 1);
}

TEST_F(Feedback, ALabelSwellsWhenItsTextChangesAndSettlesBack) {
    auto* label = g.entity("counter").getComponent<host::TextLabel>();
    g.frames(5);
    EXPECT_FLOAT_EQ(label->fontSize, 40) << "the first text is no change";
    label->text = "1";
    float top = 0;
    for (int i = 0; i < 12; ++i) {  // 0.2 s at 60 frames a second
        g.frames(1);
        top = std::max(top, label->fontSize);
    }
    // The peak can fall between two frames, so the largest size seen is held to a range: a swell
    // from 40 to about 60, with 0.01 for rounding.
    EXPECT_GT(top, 55);
    EXPECT_LE(top, 60.01f);
    g.frames(3);
    // By now 15 frames, or 0.25 s, have passed since the change. The size must be back at exactly
    // its start, or repeated changes would make the label creep.
    EXPECT_FLOAT_EQ(label->fontSize, 40);
}

}  // namespace game_test
