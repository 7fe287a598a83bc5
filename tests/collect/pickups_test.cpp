// Pickups: what each touch plays, counts and removes, and how they spin.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "collect/coins_manager.hpp"
#include "collect/scoring_system.hpp"
#include "host/core/scene_components.hpp"
#include "support/test_game.hpp"

namespace {

using testing_support::TestGame;

const host::Vec3 kUp{0, 1, 0};

// The scene has no gravity and no CoinsManager: nothing floors the coin count.
class Pickups : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.load("Test Collect Pickups")); }
    // Puts a body into the pickup's trigger for one frame, then takes it away again.
    void touch(const std::string& pickup, const std::string& toucher) {
        host::Entity& body = g.entity(toucher);
        const host::Vec3 home = body.position();
        body.setPosition(g.entity(pickup).position());
        g.frames(2);
        body.setPosition(home);
        g.frames(2);
    }
    int plays(const std::string& id) {
        return g.entity(id).getComponent<host::AudioChannel>()->plays();
    }
    bool present(const std::string& id) { return g->findBySceneId(id) != nullptr; }
    TestGame g;
};

struct Gem {
    const char* id;
    const char* sound;
    int32_t coins;
    int32_t score;
};

class GemPickup : public Pickups, public ::testing::WithParamInterface<Gem> {};

TEST_P(GemPickup, AnyTouchPlaysCountsAndRemoves) {
    const Gem& gem = GetParam();
    touch(gem.id, "plain");  // not a collector: gems do not care
    EXPECT_EQ(plays(gem.sound), 1);
    EXPECT_EQ(game::CoinsManager::Coins, gem.coins);
    EXPECT_EQ(game::ScoringSystem::theScore, gem.score);
    EXPECT_FALSE(present(gem.id));
}

INSTANTIATE_TEST_SUITE_P(Kinds, GemPickup,
                         ::testing::Values(Gem{"coinGem", "gemSound", 3, 0},  // ColectGems1
                                           Gem{"gem5", "gemSound", 0, 5},     // ColectGem1
                                           Gem{"gem10", "gemSound", 0, 10},   // ColectGems2
                                           Gem{"debt", "gemSound", -7, 0}));  // stays negative

TEST_F(Pickups, CoinTouchedByNonCollectorOnlyTurnsAndSounds) {
    host::Entity& coin = g.entity("coin");
    const host::Quat start = coin.rotation();
    touch("coin", "plain");
    EXPECT_EQ(plays("coinSound"), 1);
    EXPECT_EQ(game::CoinsManager::Coins, 0);
    EXPECT_NEAR(std::abs(glm::dot(coin.rotation(), host::angleAxis(15, kUp) * start)), 1, 1e-5f);
    touch("coin", "plain");
    EXPECT_EQ(plays("coinSound"), 2);
    EXPECT_NEAR(std::abs(glm::dot(coin.rotation(), host::angleAxis(30, kUp) * start)), 1, 1e-5f);
    EXPECT_TRUE(present("coin"));
}

TEST_F(Pickups, CoinTouchedByCollectorSoundsCountsAndGoes) {
    touch("coin", "plain");
    touch("coin", "collector");
    EXPECT_EQ(plays("coinSound"), 2) << "it sounds on the collecting touch too";
    EXPECT_EQ(game::CoinsManager::Coins, 4);
    EXPECT_FALSE(present("coin"));
    touch("silent", "collector");  // no sound set: still counted and removed
    EXPECT_EQ(game::CoinsManager::Coins, 5);
    EXPECT_FALSE(present("silent"));
}

TEST_F(Pickups, GemsSpinPerFrameAboutWorldUpCoinsDoNot) {
    const host::Quat tilt = g.entity("coinGem").rotation();
    g.frames(5, 1.0f / 60);
    g.frames(5, 1.0f / 30);  // a slower frame rate turns them no more per frame
    const auto expectTurn = [&](const char* id, float deg, host::Quat from) {
        EXPECT_NEAR(std::abs(glm::dot(g.entity(id).rotation(), host::angleAxis(deg, kUp) * from)),
                    1, 1e-5f)
            << id;
    };
    expectTurn("coinGem", 20, tilt);  // tilted 30 degrees about x, and still so
    expectTurn("gem5", 20, {1, 0, 0, 0});
    expectTurn("gem10", -40, {1, 0, 0, 0});
    expectTurn("coin", 0, {1, 0, 0, 0});
}

TEST_F(Pickups, CountersSurviveSceneLoadsAndPickupsComeBack) {
    touch("coinGem", "plain");
    touch("gem5", "plain");
    ASSERT_TRUE(g.load("Test Collect Labels"));
    g.frames(1);
    EXPECT_EQ(g.entity("coins").getComponent<host::TextLabel>()->text, "Collected : 3");
    EXPECT_EQ(g.entity("scoreHolder").getComponent<host::TextLabel>()->text, "Collected: 5");
    ASSERT_TRUE(g.load("Test Collect Pickups"));
    EXPECT_TRUE(present("gem5"));
    touch("gem5", "plain");
    EXPECT_EQ(game::ScoringSystem::theScore, 10);
    EXPECT_EQ(game::CoinsManager::Coins, 3);
}

}  // namespace
