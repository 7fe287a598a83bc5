// The Space-key spawner: copies at random whole-number spots, each gone after 5 seconds.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/test_game.hpp"

namespace scenery_test {
namespace {

using testing_support::TestGame;

// The tests press and release Space through input events and then look for the crates that the
// spawner has put among the scene's roots. A second generator with the same seed predicts each
// position, so the order and the ranges of the draws are part of what is checked.
std::vector<host::Entity*> copies(TestGame& g) {
    std::vector<host::Entity*> out;
    // A copy has the template's name but no scene id, which is how the template "crate" is kept
    // out of the count.
    for (host::Entity* e : g->roots())
        if (e->alive() && e->name() == "Crate" && e->sceneId().empty()) out.push_back(e);
    return out;
}

void key(TestGame& g, host::InputEvent::Type type) {
    host::InputEvent e;
    e.type = type;
    e.name = "Space";
    g.input(e);
}

TEST(SpaceSpawner, OneCopyPerPressAtTheDrawnSpotRemovedFiveSecondsLater) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Spawner"));
    g->random().reseed(7);
    host::Random reference(7);
    g.frames(1, 0.1f);
    key(g, host::InputEvent::Type::KeyDown);
    g.frames(1, 0.1f);
    g.frames(10, 0.1f);  // held down: still one copy
    auto made = copies(g);
    ASSERT_EQ(made.size(), 1u);
    // The draws must be made in the order x, y, z to match the spawner's.
    const int x = reference.range(-20, 20);
    const int y = reference.range(-15, 15);
    const int z = reference.range(0, 30);
    EXPECT_EQ(made[0]->position(), host::Vec3(x, y, z));
    EXPECT_EQ(made[0]->rotation(), host::Quat(1, 0, 0, 0));

    key(g, host::InputEvent::Type::KeyUp);
    g.frames(37, 0.1f);  // 4.8 s after the press
    EXPECT_EQ(copies(g).size(), 1u);
    g.frames(3, 0.1f);  // 5.1 s
    EXPECT_TRUE(copies(g).empty());
    EXPECT_NE(g->findBySceneId("crate"), nullptr) << "the template stays";
}

TEST(SpaceSpawner, CopiesStayInsideTheHalfOpenRanges) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Spawner"));
    g->random().reseed(12345);
    host::Vec3 lo(1e9f), hi(-1e9f);
    // 400 presses of two 0.005 s frames each take 4 s, so even the first copy is still there at
    // the end.
    for (int press = 0; press < 400; ++press) {
        key(g, host::InputEvent::Type::KeyDown);
        g.frames(1, 0.005f);
        // Without the release the next KeyDown would count as the key being held, and no new copy
        // would come.
        key(g, host::InputEvent::Type::KeyUp);
        g.frames(1, 0.005f);
        for (host::Entity* c : copies(g)) {
            const host::Vec3 p = c->position();
            ASSERT_EQ(p, glm::round(p));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    EXPECT_EQ(copies(g).size(), 400u) << "all still within their 5 s";
    // The upper bounds 20, 15 and 30 are never drawn, so the largest values are 19, 14 and 29. The
    // fixed seed makes it repeatable that the 400 draws reach both ends.
    EXPECT_EQ(lo, host::Vec3(-20, -15, 0));
    EXPECT_EQ(hi, host::Vec3(19, 14, 29));
}

}  // namespace
}  // namespace scenery_test
