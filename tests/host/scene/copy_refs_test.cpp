// A copy's references: into the copied subtree they point to the copy's parts, outside it they
// stay; and a reference that outlives its host reads unset.
#include <gtest/gtest.h>

#include <memory>

#include "collect/coins_pickup.hpp"
#include "support/host_fixture.hpp"

namespace host_core_test {
namespace {

class CopyRefs : public HostFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(load("Test Host Copy Refs")); }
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

TEST(RefLifetime, AReferenceThatOutlivesItsGameReadsUnset) {
    host::Ref<host::Entity> entityRef;
    host::Ref<host::AudioChannel> componentRef;
    {
        testing_support::TestGame game;
        host::Entity& e = game->createEntity("Doomed");
        entityRef = &e;
        componentRef = &game->add<host::AudioChannel>(e);
        ASSERT_TRUE(entityRef);
        ASSERT_TRUE(componentRef);
    }
    // A new game may reuse the memory and the slot: neither makes the old reference live again.
    testing_support::TestGame next;
    next->createEntity("Newcomer");
    EXPECT_FALSE(entityRef);
    EXPECT_FALSE(componentRef);
}

}  // namespace
}  // namespace host_core_test
