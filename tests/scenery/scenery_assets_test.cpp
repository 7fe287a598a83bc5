// The scenery prefabs and the effect showcase load and run as their authors expect.
#include <gtest/gtest.h>

#include "ballgame/engine/components/light.hpp"
#include "ballgame/engine/components/mesh_renderer.hpp"
#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "support/test_game.hpp"

namespace scenery_test {
namespace {

using testing_support::TestGame;

// These tests run whole scenes and check visible results instead of single scripts. The first
// advances the prefabs together and looks for light, position, texture and rotation changes; the
// second drives the effect showcase through its buttons, running frames after the clicks before it
// reads the caption and the active flags.
TEST(SceneryPrefabs, EachPrefabAnimatesItsEntity) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Prefabs"));
    host::Entity& spinner = g.entity("spinner");
    const host::Quat spinStart = spinner.rotation();
    g.frames(50, 0.1f);  // 5 s: half the sun's 10 s cycle
    EXPECT_NEAR(g.entity("sun").getComponent<host::Light>()->intensity, 0.0f, 1e-4f);
    EXPECT_NE(g.entity("orbiter").position(), host::Vec3(5, 1, 0));
    EXPECT_GT(g->materials().get("Hazard")->textureOffset().x, 0.0f);
    // The water scrolls in its renderer's own copy, so the shared material must stay at zero while
    // the drawn one moves. Hazard above is scrolled in the shared material itself.
    EXPECT_EQ(g->materials().get("Water")->textureOffset(), host::Vec2(0));
    EXPECT_GT(
        g.entity("water").getComponent<host::MeshRenderer>()->drawnMaterial(0)->textureOffset().x,
        0.0f);
    // Equal steps can add up to whole turns, as 50 steps of 36 degrees make five, so the rotation
    // is compared one frame later.
    g.frames(1, 0.1f);
    EXPECT_NE(spinner.rotation(), spinStart);
}

TEST(EffectsScene, StepsThroughItsThreeEffects) {
    TestGame g;
    if (!g->registry().find("BackMenu")) GTEST_SKIP() << "BackMenu is not registered yet";
    ASSERT_TRUE(g.load("Effects"));
    g.frames(1);
    auto caption = [&] { return g.entity("caption").getComponent<host::TextLabel>()->text; };
    EXPECT_EQ(caption(), "Number 0: Fireball");
    g.click("NextButton");
    g.frames(1);
    EXPECT_EQ(caption(), "Number 1: Falling Fireball");
    EXPECT_FALSE(g.entity("fireball").activeSelf());
    EXPECT_TRUE(g.entity("meteor").activeSelf());
    g.click("NextButton");
    g.frames(1);
    EXPECT_EQ(caption(), "Number 2: Fairy Dust");
    // Back from index 2 to 1, then the meteor is restarted; the 120 frames give it time to fall
    // and explode.
    g.click("PrevButton");
    g.click("ReplayButton");
    g.frames(120);
    EXPECT_EQ(caption(), "Number 1: Falling Fireball");
    EXPECT_TRUE(g.entity("meteor_explosion").activeSelf()) << "the meteor hit the ground";
}

}  // namespace
}  // namespace scenery_test
