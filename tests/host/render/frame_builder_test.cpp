// What the frame builder hands the renderer for a scene: its theme's look, materials drawn in
// that look only, the HUD's outlines, icons and joystick, and only what the camera can see.
#include "host/render/frame_builder.hpp"
#include "host/scene/engine_key_maker.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/components/mesh_renderer.hpp"
#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "host/render/blob_shadows.hpp"
#include "host/render/mesh_batches.hpp"
#include "host/scene/scene_desc.hpp"
#include "host/scene/walk_step.hpp"
#include "support/test_host.hpp"

namespace host_render_test {
namespace {

namespace r = host::render;

// A camera at the origin looking along +z, boxes in, out of and at the edge of its view.
class FrameBuilderView : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("Test Render View"));
        g.frames(1);
        frame = host::FrameBuilder().build(g.host(), 1280, 720);
    }
    const r::MeshDraw* drawOf(const std::string& id) {
        const glm::vec3 at = g.entity(id).position();
        for (const auto& m : frame.meshes)
            if (glm::length(glm::vec3(m.model[3]) - at) < 1e-4f) return &m;
        return nullptr;
    }
    testing_support::TestHost g;
    r::RenderFrame frame;
};

TEST_F(FrameBuilderView, OnlyWhatTheCameraCanSeeIsInTheDrawList) {
    const struct {
        const char* id;
        bool listed;
    } cases[] = {
        {"ahead", true},  {"behind", false},
        {"aside", false}, {"edge", true},  // a sliver of it inside the right edge
        {"past", false},                   // just beyond that edge
        {"long", true},                    // centred out of view, stretched into it
        {"hand", true},                    // placed through its parent's turn
    };
    for (const auto& c : cases) {
        const r::MeshDraw* d = drawOf(c.id);
        EXPECT_EQ(d != nullptr, c.listed) << c.id;
        if (d) {
            // Being listed is not enough: a draw can also be kept just for its shadow, with inView
            // false.
            EXPECT_TRUE(d->inView) << c.id;
        }
    }
}

TEST_F(FrameBuilderView, ParticlesBehindTheCameraAreLeftOut) {
    g.frames(30);
    frame = host::FrameBuilder().build(g.host(), 1280, 720);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(frame.particles.empty());
    // The particles that remain are all about 12 ahead of the camera; ones behind it would have a
    // negative z.
    for (const r::Particle& p : frame.particles) EXPECT_NEAR(p.position.z, 12, 0.5f);
}

TEST_F(FrameBuilderView, ACasterAboveTheViewStaysForItsShadowButIsNotDrawn) {
    const r::MeshDraw* high = drawOf("high");
    ASSERT_NE(high, nullptr);
    // Still in the list, so that the shadow search finds it, but flagged so that it isn't drawn.
    EXPECT_FALSE(high->inView);
    const r::MeshDraw* floor = drawOf("floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->inView);

    // The search works on the culled list. Had the caster been dropped with the other unseen
    // meshes, the floor in view would lose its shadow.
    const auto shadows = r::findBlobShadows(frame.meshes);
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_NEAR(shadows[0].centre.y, 8.0f, 0.05f) << "on the floor's top";
    // The batches are what gets drawn, so none of their instances may sit at the caster's
    // position.
    for (const r::MeshInstance& i : r::buildMeshBatches(frame.meshes, glm::vec3(0)).instances)
        EXPECT_GT(glm::length(glm::vec3(i.model[3]) - glm::vec3(high->model[3])), 1e-3f);
}

// A drawn class the builder knows nothing of: its part marks where the walk found it.
class Marker : public host::Component {};
void mark(const Marker&, const host::WalkStep& at, host::FrameDraft& d) {
    d.frame.particles.push_back(r::Particle{glm::vec3(at.world()[3]), 0.5f, {1, 0, 1, 1}});
}

TEST_F(FrameBuilderView, ADrawnClassAddsItsPartWithoutTheBuilderKnowingIt) {
    host::Entity& hand = g.entity("hand");
    hand.addComponent(host::EngineKeyMaker::key(), std::make_unique<Marker>());
    std::vector<host::FramePart> parts = host::frameParts();
    parts.push_back(host::framePart<Marker, mark>());
    const r::RenderFrame marked = host::FrameBuilder(parts).build(g.host(), 1280, 720);
    const r::RenderFrame plain = host::FrameBuilder().build(g.host(), 1280, 720);
    ASSERT_EQ(marked.particles.size(), plain.particles.size() + 1);
    const r::Particle& p = marked.particles.back();
    EXPECT_EQ(p.size, 0.5f);
    EXPECT_LT(glm::length(p.position - hand.position()), 1e-4f) << "at its world position";
}

// The HUD's parts come in their own order, whatever order the components were added in: a label
// added before its image is still drawn over it.
TEST_F(FrameBuilderView, AnEntitysPartsComeInTheListsOrderNotTheComponents) {
    host::Entity& hud = g->createEntity("Hud");
    g->add<host::UiRect>(hud);
    g->add<host::TextLabel>(hud).text = "over";
    g->add<host::ImageElement>(hud);
    const r::RenderFrame f = host::FrameBuilder().build(g.host(), 1280, 720);
    ASSERT_GE(f.ui.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<r::UiRect>(f.ui[f.ui.size() - 2]));
    ASSERT_TRUE(std::holds_alternative<r::UiText>(f.ui.back()));
    EXPECT_EQ(std::get<r::UiText>(f.ui.back()).text, "over");
}

}  // namespace
}  // namespace host_render_test
