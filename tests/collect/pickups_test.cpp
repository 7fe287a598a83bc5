// Pickups: what each touch plays, counts and removes, and how they spin.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ballgame/engine/components/audio_channel.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/script/script_registry.hpp"
#include "collect/coins_manager.hpp"
#include "collect/scoring_system.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"
#include "support/param_name.hpp"
#include "support/test_game.hpp"

namespace collect_test {
namespace {

using testing_support::TestGame;

const host::Vec3 kUp{0, 1, 0};

// Puts a body into the pickup's trigger for a frame or two, then takes it away again.
void touchPickup(TestGame& g, const std::string& pickup, const std::string& toucher) {
    host::Entity& body = g.entity(toucher);
    const host::Vec3 home = body.position();
    body.setPosition(g.entity(pickup).position());
    g.frames(2);
    body.setPosition(home);
    g.frames(2);
}

// The scene has no gravity and no CoinsManager: nothing floors the coin count.
class Pickups : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.load("Test Collect Pickups")); }
    void touch(const std::string& pickup, const std::string& toucher) {
        touchPickup(g, pickup, toucher);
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

void PrintTo(const Gem& c, std::ostream* os) {
    *os << c.id;
}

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
                                           Gem{"debt", "gemSound", -7, 0}),   // stays negative
                         testing_support::PrintedName());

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

// The order of a pickup's effects, seen from outside: a sound device that notes each sound as it
// starts, and a witness script on the pickup that notes the moment its entity goes. A change of
// the counters is noted at the next of those moments, so the notes come out in the order the
// effects happened.
class SoundNotingAudio final : public host::audio::AudioDevice {
  public:
    std::function<void()> onPlay;

    bool real() const override { return false; }
    host::audio::ClipId load(const host::platform::AssetReader& assets, const std::string& name,
                             std::string& error) override {
        return inner_->load(assets, name, error);
    }
    double duration(host::audio::ClipId clip) const override { return inner_->duration(clip); }
    host::audio::VoiceId play(host::audio::ClipId clip, bool loop, float volume) override {
        if (onPlay) onPlay();
        return inner_->play(clip, loop, volume);
    }
    void stop(host::audio::VoiceId voice) override { inner_->stop(voice); }
    void setVolume(host::audio::VoiceId voice, float volume) override {
        inner_->setVolume(voice, volume);
    }
    float volume(host::audio::VoiceId voice) const override { return inner_->volume(voice); }
    bool playing(host::audio::VoiceId voice) const override { return inner_->playing(voice); }
    double position(host::audio::VoiceId voice) const override { return inner_->position(voice); }
    void advance(double seconds) override { inner_->advance(seconds); }
    int playingCount() const override { return inner_->playingCount(); }
    void setPaused(bool paused) override { inner_->setPaused(paused); }
    bool paused() const override { return inner_->paused(); }

  private:
    std::unique_ptr<host::audio::AudioDevice> inner_ = host::audio::makeSilentAudio();
};

// Destroying an entity deactivates it at once, which its components hear.
class GoneWitness : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<GoneWitness>&) {}
    void onActiveChanged(bool active) override {
        if (!active && onGone) onGone();
    }
    std::function<void()> onGone;
};

class PickupEffectOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(g.load("Test Collect Pickups"));
        audio->onPlay = [this] { note("sound"); };
    }
    void note(const std::string& what) {
        const int64_t counters[] = {game::CoinsManager::Coins, game::ScoringSystem::theScore};
        if (counters[0] != seen[0] || counters[1] != seen[1]) notes.push_back("counter");
        seen[0] = counters[0];
        seen[1] = counters[1];
        notes.push_back(what);
    }
    void watch(const std::string& pickup) {
        g->add<GoneWitness>(g.entity(pickup)).onGone = [this] { note("gone"); };
    }
    void touch(const std::string& pickup, const std::string& toucher) {
        touchPickup(g, pickup, toucher);
        note("after");
    }

    // Before the game: its unloading at the end still notes the witnesses going.
    int64_t seen[2] = {0, 0};
    std::vector<std::string> notes;
    std::unique_ptr<SoundNotingAudio> noting = std::make_unique<SoundNotingAudio>();
    SoundNotingAudio* audio = noting.get();
    TestGame g{nullptr, [](host::ScriptRegistry& r) { r.add<GoneWitness>("GoneWitness"); },
               std::move(noting)};
};

struct Ordered {
    const char* pickup;
    const char* toucher;
    std::vector<std::string> notes;
};

void PrintTo(const Ordered& c, std::ostream* os) {
    *os << c.pickup << " touched by " << c.toucher;
}

class PickupEffectOrderOf : public PickupEffectOrder,
                            public ::testing::WithParamInterface<Ordered> {};

TEST_P(PickupEffectOrderOf, SoundThenCounterThenDestruction) {
    const Ordered& o = GetParam();
    watch(o.pickup);
    touch(o.pickup, o.toucher);
    EXPECT_EQ(notes, o.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Pickups, PickupEffectOrderOf,
    ::testing::Values(
        Ordered{"coin", "collector", {"sound", "counter", "gone", "after"}},  // CoinsPickUp
        Ordered{"coin", "plain", {"sound", "after"}},  // not a collector: the sound alone
        Ordered{"coinGem", "plain", {"sound", "counter", "gone", "after"}},  // ColectGems1
        Ordered{"gem5", "plain", {"sound", "counter", "gone", "after"}},     // ColectGem1
        Ordered{"gem10", "plain", {"sound", "counter", "gone", "after"}}),   // ColectGems2
    [](const auto& info) { return std::string(info.param.pickup) + "_" + info.param.toucher; });

}  // namespace
}  // namespace collect_test
