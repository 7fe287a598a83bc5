// One fall, one respawn: in every level, a ball that rolls off any side of any floor drops into
// the hazard zones below and is put back once, with one vibration, and stays put after that.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/components/physics_body.hpp"
#include "host/core/host.hpp"
#include "levels/scene_files.hpp"
#include "support/test_game.hpp"

namespace levels_test {
namespace {

struct Floor {
    glm::vec3 centre, half;  // world box; for a turned or turning floor, a box around its turns
    bool still;              // unturned and unmoving: a floor to drop off
};

std::vector<Floor> floorsOf(const host::Host& h) {
    std::vector<Floor> out;
    std::vector<host::Entity*> stack(h.roots().begin(), h.roots().end());
    while (!stack.empty()) {
        host::Entity* e = stack.back();
        stack.pop_back();
        for (host::Entity* c : e->children()) stack.push_back(c);
        const auto* box = e->getComponent<host::BoxCollider>();
        if (!box || box->isTrigger || box->solidBody()) continue;
        glm::vec3 half = box->size * e->lossyScale() / 2.0f;
        // Turning decks carry a script, or ride on a parent that turns them.
        const bool still = !e->parent() && e->components().size() <= 2 &&
                           std::abs(std::abs(e->rotation().w) - 1) < 1e-6f;
        if (!still) half = glm::vec3(glm::length(half));
        out.push_back({e->position(), half, still});
    }
    return out;
}

bool overAFloor(const std::vector<Floor>& floors, glm::vec3 p) {
    for (const Floor& f : floors)
        if (std::abs(p.x - f.centre.x) < f.half.x + 0.6f &&
            std::abs(p.z - f.centre.z) < f.half.z + 0.6f)
            return true;
    return false;
}

class LevelFalls : public ::testing::TestWithParam<int> {};

TEST_P(LevelFalls, EveryFallOffAFloorRespawnsOnceWithOneVibration) {
    testing_support::TestGame g;
    const std::string level = levels_test::levelName(GetParam());
    ASSERT_TRUE(g.load(level));
    const std::vector<Floor> floors = floorsOf(g.host());
    int drops = 0, frames = 0;
    host::Entity* ball = nullptr;
    host::PhysicsBody* body = nullptr;
    // Loads the level afresh before its countdown runs out and sends the ball elsewhere.
    auto fresh = [&] {
        ASSERT_TRUE(g.load(level));
        g.frames(2);
        ball = &g.entity("ball");
        body = ball->getComponent<host::PhysicsBody>();
        ASSERT_NE(body, nullptr);
        frames = 0;
    };
    fresh();
    for (const Floor& f : floors) {
        if (!f.still) continue;
        // Just past each side of the floor, at its top, where nothing else holds the ball up.
        for (glm::vec3 side :
             {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
            const glm::vec3 at =
                f.centre + side * (f.half + 0.6f) + glm::vec3(0, f.half.y + 0.5f, 0);
            if (overAFloor(floors, at)) continue;
            ++drops;
            if (frames > 60 * 80) fresh();
            const int before = g->device().vibrations();
            ball->setPosition(at);
            body->setVelocity({0, 0, 0});
            for (int i = 0; i < 180 && g->device().vibrations() == before; ++i, ++frames)
                g.frames(1);
            g.frames(20);  // landed at the respawn point
            frames += 20;
            ASSERT_EQ(g->sceneName(), level);
            EXPECT_EQ(g->device().vibrations() - before, 1)
                << "a fall from (" << at.x << ", " << at.y << ", " << at.z << ")";
        }
    }
    EXPECT_GT(drops, 0) << "no floor to fall off";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFalls, ::testing::Range(1, levels_test::levelCount() + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace levels_test
