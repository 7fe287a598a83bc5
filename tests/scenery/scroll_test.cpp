// Texture scrolling into the renderer's own copy or into the shared material.
#include <gtest/gtest.h>

#include "ballgame/engine/components/mesh_renderer.hpp"
#include "ballgame/engine/look/material.hpp"
#include "scenery/scroll_behaviour.hpp"
#include "support/test_game.hpp"

namespace scenery_test {
namespace {

using testing_support::TestGame;

// The tests run scrolling scripts for a known time and compare the texture offset that each
// renderer draws with speed times time. A script writes either to its renderer's own copy of a
// material or to the shared one, so neighbours using the same material show which was touched. The
// helpers dereference what they look up without a check, so an id must name an entity that has a
// MeshRenderer.
host::MeshRenderer& renderer(TestGame& g, const std::string& id) {
    return *g.entity(id).getComponent<host::MeshRenderer>();
}

host::Vec2 drawnOffset(TestGame& g, const std::string& id, size_t i = 0,
                       const std::string& name = "_MainTex") {
    return renderer(g, id).drawnMaterial(i)->textureOffset(name);
}

// The offsets come from many small float steps, hence a tolerance. A failure is reported at these
// lines, not at the caller's.
void expectVec2(host::Vec2 got, host::Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

TEST(ScrollScripts, OwnCopyScrollsOneEntitySharedMaterialScrollsAll) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Scroll"));
    // 100 frames of 0.1 s make 10 s, so (10, 0) stands for a speed of (1, 0) per second and (5,
    // 2.5) for (0.5, 0.25).
    g.frames(100, 0.1f);
    // ScrollBehaviour: entry 1 of its own copies, unwrapped; the shared Water stays put.
    expectVec2(drawnOffset(g, "own", 1), {10, 0});
    expectVec2(drawnOffset(g, "own", 0), {0, 0});
    expectVec2(drawnOffset(g, "ownNeighbour"), {0, 0});
    expectVec2(g->materials().get("Water")->textureOffset(), {0, 0});
    // ScrollingUVs_Layers: the shared Hazard, so its neighbour scrolls too.
    expectVec2(drawnOffset(g, "shared"), {5, 2.5f});
    expectVec2(drawnOffset(g, "sharedNeighbour"), {5, 2.5f});
    EXPECT_FALSE(renderer(g, "shared").usesOwnCopies());
}

TEST(ScrollScripts, TheLaterWriterOfASharedMaterialDecides) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Scroll"));
    g.frames(10, 0.1f);
    const host::Material& platform = *g->materials().get("Platform");
    expectVec2(platform.textureOffset("_Detail"), {2, 0});
    // The scroll goes to one named texture of the material; the other keeps its offset.
    expectVec2(platform.textureOffset("_MainTex"), {0, 0});
}

TEST(ScrollScripts, AHiddenRendererShowsTheWholeRunningOffsetWhenShownAgain) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Scroll"));
    g.frames(10, 0.1f);
    renderer(g, "own").enabled = false;
    renderer(g, "shared").enabled = false;
    // For these 3 s the scripts keep counting but write nothing, so the drawn offsets stay at
    // their values after 1 s.
    g.frames(30, 0.1f);
    expectVec2(drawnOffset(g, "own", 1), {1, 0});
    expectVec2(drawnOffset(g, "sharedNeighbour"), {0.5f, 0.25f});
    renderer(g, "own").enabled = true;
    renderer(g, "shared").enabled = true;
    g.frames(1, 0.1f);
    // 1 s shown, 3 s hidden and one frame of 0.1 s make 4.1 s; for the shared material that is 0.5
    // * 4.1 = 2.05 and 0.25 * 4.1 = 1.025.
    expectVec2(drawnOffset(g, "own", 1), {4.1f, 0});
    expectVec2(drawnOffset(g, "sharedNeighbour"), {2.05f, 1.025f});
}

TEST(ScrollScripts, AMaterialIndexOutOfRangeWritesNothing) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Scroll"));
    auto& scroll = g.script<game::ScrollBehaviour>("own");
    // The entity has entries 0 and 1, so these are the nearest indices outside on either side.
    for (int32_t bad : {-1, 2}) {
        scroll.materialIndex = bad;
        g.frames(5, 0.1f);
        expectVec2(drawnOffset(g, "own", 0), {0, 0});
        expectVec2(drawnOffset(g, "own", 1), {0, 0});
    }
    // Two rounds of five 0.1 s frames at speed 1.
    EXPECT_NEAR(scroll.offset().x, 1.0f, 1e-4f);  // it kept counting
}

}  // namespace
}  // namespace scenery_test
