// The frame builder on the game's look: theme, themed materials, HUD labels, the joystick and the
// goal beacon, from a scene built of the game's prefabs.
#include "host/render/frame_builder.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/components/mesh_renderer.hpp"
#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/look/material.hpp"
#include "host/render/blob_shadows.hpp"
#include "host/render/mesh_batches.hpp"
#include "host/scene/scene_desc.hpp"
#include "support/test_game.hpp"

namespace game_test {
namespace {

namespace r = host::render;

// The renderer and the host have separate colour types, so the channels are compared one by one.
// The match is exact: it suits colours handed through unchanged, and one that is computed on the
// way would need a tolerance.
bool same(const r::Rgba& a, const host::Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The scene runs two frames, then build() turns the host's state into a RenderFrame and the tests
// read that description. No window or renderer is made, so what is checked is what would be drawn,
// not pixels.
class FrameBuilderLook : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("Test App Look"));
        g.frames(2);
    }
    // A new builder each time, so nothing kept from an earlier frame can reach the result. The
    // pixel checks below count on this 1280 by 720 size.
    r::RenderFrame build() { return FrameBuilder().build(g.host(), 1280, 720); }
    // The mesh whose model puts its centre at `at`.
    static const r::MeshDraw* meshAt(const r::RenderFrame& f, glm::vec3 at) {
        // Column 3 of the model matrix is its translation. The first match wins, null means none,
        // and the pointer leads into `f`, which must outlive it.
        for (const auto& m : f.meshes)
            if (glm::length(glm::vec3(m.model[3]) - at) < 1e-4f) return &m;
        return nullptr;
    }
    template <class T>
    static std::vector<T> items(const r::RenderFrame& f) {
        // Copies the items of one kind and keeps their drawing order, which the joystick test
        // relies on.
        std::vector<T> out;
        for (const auto& item : f.ui)
            if (const T* t = std::get_if<T>(&item)) out.push_back(*t);
        return out;
    }
    const host::SceneLook& look() { return g->sceneSettings().look; }

    using FrameBuilder = host::FrameBuilder;
    testing_support::TestGame g;
};

TEST_F(FrameBuilderLook, SkyFogAndSunComeFromTheThemeUnderTheScenesOwnSettings) {
    const r::RenderFrame f = build();
    EXPECT_TRUE(same(f.sky.top, {0.3f, 0.1f, 0.5f, 1})) << "the scene's own sky wins";
    EXPECT_TRUE(same(f.sky.horizon, look().horizonColor()));
    // Only the top colour is the scene's own; the horizon must not pick it up, which shows that
    // settings override the theme one by one.
    EXPECT_FALSE(same(f.sky.horizon, {0.3f, 0.1f, 0.5f, 1}));
    EXPECT_TRUE(same(f.fog.color, look().fogColor()));
    EXPECT_LT(f.fog.start, f.fog.end);
    // A white light shows the theme's sun tint.
    EXPECT_TRUE(same(f.light.color, look().sunColor()));
    EXPECT_FALSE(same(f.light.color, {1, 1, 1, 1}));
}

TEST_F(FrameBuilderLook, ThemedMaterialsChangeOnlyInThisLookAndEvenOnOwnCopies) {
    ASSERT_EQ(look().materials.count("Water"), 1u);
    // The theme's colour is optional, and the count check above does not cover it: the Water entry
    // has to set one.
    const host::Rgba themed = *look().materials.at("Water").color;
    const host::Material& shared = *g->materials().get("Water");
    // Were the two colours equal, the checks below could not tell a themed material from an
    // unthemed one.
    ASSERT_FALSE(same(r::Rgba{themed.r, themed.g, themed.b, themed.a}, shared.color));

    const r::RenderFrame f = build();
    const r::MeshDraw* sea = meshAt(f, {0, -1, 0});  // scrolls its own copy of Water
    ASSERT_NE(sea, nullptr);
    EXPECT_TRUE(same(sea->material.color, themed));
    EXPECT_EQ(sea->material.texture, r::TextureKind::Waves) << "what the theme leaves is kept";
    const r::MeshDraw* rock = meshAt(f, {5, 0, 0});
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(same(rock->material.color, g->materials().get("Metal")->color));

    // The process-wide material, which later scenes draw with, is untouched.
    EXPECT_FALSE(
        same(r::Rgba{shared.color.r, shared.color.g, shared.color.b, shared.color.a}, themed));
}

TEST_F(FrameBuilderLook, HudLabelsAreOutlinedBesideTheirIcons) {
    const r::RenderFrame f = build();
    std::optional<r::UiText> coins, title;
    for (const r::UiText& t : items<r::UiText>(f)) {
        if (t.text == "Collected : 0") coins = t;
        if (t.text == "Test App Look") title = t;
    }
    ASSERT_TRUE(coins && title) << "the coin counter and the level's name are drawn";
    EXPECT_GT(coins->outline.width, 0);
    EXPECT_GT(coins->outline.color.a, 0.5f);
    EXPECT_GT(title->outline.width, 0);

    const auto diamonds = items<r::UiDiamond>(f);
    ASSERT_EQ(diamonds.size(), 1u) << "the gem icon";
    EXPECT_GT(diamonds[0].outline.width, 0);
    // The coin icon sits left of the coin counter, the gem icon right of the score.
    bool coinIcon = false;
    // The list also holds circles that are no coin, such as the joystick's, so one match is
    // enough. A circle at x 30 with radius 12 ends at 42 and would count as left of a label
    // starting at 50.
    for (const r::UiCircle& c : items<r::UiCircle>(f))
        coinIcon |=
            c.outline.width > 0 && c.cx + c.radius <= coins->x && c.cy < coins->y + coins->h;
    EXPECT_TRUE(coinIcon);
    EXPECT_GT(diamonds[0].x, 1280 - 100);
}

TEST_F(FrameBuilderLook, JoystickKnobStaysInsideItsRimWhenPushedAllTheWay) {
    // Each push has length 1, the diagonal too (0.7071 squared, twice, is about 1), so the knob is
    // at full travel each time.
    for (const glm::vec2 push : {glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0.7071f, 0.7071f)}) {
        g.axis(push.x, push.y);
        g.frames(1);
        const r::RenderFrame f = build();
        const auto circles = items<r::UiCircle>(f);
        // The stick draws last: its base, its rim, its knob.
        ASSERT_GE(circles.size(), 3u);
        // Counting from the end keeps this independent of how many icon circles the HUD draws
        // first.
        const r::UiCircle &rim = circles[circles.size() - 2], &knob = circles.back();
        ASSERT_GT(rim.ringWidth, 0);
        const glm::vec2 offset(knob.cx - rim.cx, knob.cy - rim.cy);
        // The knob's farthest point must stay within the ring's inner edge. With a rim of 100, a
        // ring of 4 and a knob of 40, the offset could be at most 56.
        EXPECT_LE(glm::length(offset) + knob.radius, rim.radius - rim.ringWidth + 0.01f);
        EXPECT_GT(glm::length(offset), knob.radius * 0.5f) << "the knob still moves";
        // Screen y grows downwards and stick y upwards, hence the minus: a push of (0, -1) must
        // move the knob down the screen.
        EXPECT_GT(glm::dot(offset, glm::vec2(push.x, -push.y)), 0) << "towards the push";
    }
}

TEST_F(FrameBuilderLook, GoalBeaconGlowsFromAfarAndStopsNothing) {
    std::vector<host::Entity*> parts{&g.entity("beacon")};
    // Walks the whole subtree by appending children while it runs. It goes by index because the
    // insert can move the vector's storage and would invalidate iterators.
    for (size_t i = 0; i < parts.size(); ++i) {
        // Only a trigger, which watches the ball arrive and stops nothing.
        const auto* collider = parts[i]->getComponent<host::Collider>();
        EXPECT_TRUE(!collider || collider->isTrigger) << parts[i]->name();
        parts.insert(parts.end(), parts[i]->children().begin(), parts[i]->children().end());
    }
    // Two seconds, so that sparks have been emitted and had time to climb before their height is
    // measured.
    g.frames(120);
    const r::RenderFrame f = build();
    // Its column: glowing, see-through, and tall enough to stand over any level's geometry.
    float tallest = 0;
    for (const r::MeshDraw& m : f.meshes) {
        // The beacon stands at x 0, z 40, and only meshes centred on that vertical line are looked
        // at. Anything else placed there would have to glow and be see-through as well.
        if (glm::length(glm::vec2(m.model[3].x, m.model[3].z) - glm::vec2(0, 40)) > 1e-3f) continue;
        EXPECT_GE(m.material.emission, 1.0f);
        EXPECT_LT(m.material.color.a, 1.0f);
        EXPECT_FALSE(m.castsShadow);
        // The length of column 1 is the model's scale along its own y axis. With no mesh on the
        // line this stays 0 and the height check fails, so the loop cannot pass by finding
        // nothing.
        tallest = std::max(tallest, glm::length(glm::vec3(m.model[1])));
    }
    EXPECT_GE(tallest, 10.0f);
    // Sparks rise through it.
    float highest = 0;
    for (const r::Particle& p : f.particles)
        if (glm::length(glm::vec2(p.position.x, p.position.z) - glm::vec2(0, 40)) < 2)
            highest = std::max(highest, p.position.y);
    EXPECT_GT(highest, 3.0f);
}

}  // namespace
}  // namespace game_test
