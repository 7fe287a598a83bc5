// A copy's references into the copied subtree point to the copy's parts; outside it they stay.
// The coin prefab shows both: its own sound goes with the copy, a shared one does not.
#include <gtest/gtest.h>

#include <string>

#include "ballgame/engine/components/audio_channel.hpp"
#include "collect/coins_pickup.hpp"
#include "support/host_fixture.hpp"
#include "support/test_game.hpp"

namespace game_test {

using testing_support::Probe;

namespace {

using testing_support::Probe;

// The game's coin prefab beside the host tests' recording scripts.
class CopyRefs : public ::testing::Test {
  protected:
    CopyRefs() : game_(nullptr, [](host::ScriptRegistry& r) { r.add<Probe>("Probe"); }) {}
    void SetUp() override { ASSERT_TRUE(game_.load("Test Game Copy Refs")); }
    host::Host& host() { return game_.host(); }
    host::Entity& entity(const std::string& id) { return game_.entity(id); }
    template <class T>
    T& script(const std::string& id) {
        return game_.script<T>(id);
    }
    host::Entity& copyOf(const std::string& id) {
        host::Entity* copy = host().copyEntity(entity(id), {0, 0, 20}, host::Quat(1, 0, 0, 0));
        EXPECT_NE(copy, nullptr);
        return *copy;
    }
    static host::Entity* childNamed(host::Entity& e, const std::string& name) {
        for (host::Entity* c : e.children())
            if (c->name() == name) return c;
        return nullptr;
    }

    testing_support::TestGame game_;
};

TEST_F(CopyRefs, APrefabsOwnSoundIsTheCopysSound) {
    host::Entity& copy = copyOf("own");
    host::Entity* sound = childNamed(copy, "CoinSound");
    ASSERT_NE(sound, nullptr);
    auto* pickUp = copy.getComponent<game::CoinsPickUp>();
    ASSERT_NE(pickUp, nullptr);
    EXPECT_EQ(pickUp->collectSound.get(), sound->getComponent<host::AudioChannel>());
    // The original keeps its own.
    EXPECT_EQ(entity("own").getComponent<game::CoinsPickUp>()->collectSound->entity().parent(),
              &entity("own"));
}

TEST_F(CopyRefs, ASoundOutsideTheCopyStaysShared) {
    host::Entity& copy = copyOf("loud");
    EXPECT_EQ(copy.getComponent<game::CoinsPickUp>()->collectSound.get(),
              entity("shared").getComponent<host::AudioChannel>());
}

TEST_F(CopyRefs, EntityReferencesRemapInsideAndStayOutside) {
    host::Entity& copy = copyOf("p");
    host::Entity* child = childNamed(copy, "PatternChild");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(copy.getComponent<Probe>()->other.get(), child);
    EXPECT_EQ(child->getComponent<Probe>()->other.get(), &entity("shared"));
    EXPECT_EQ(script<Probe>("p").other.get(), &entity("pc"));
}

}  // namespace
}  // namespace game_test
