// A reference that outlives its host reads unset.
#include <gtest/gtest.h>

#include <memory>

#include "ballgame/engine/components/audio_channel.hpp"
#include "support/host_fixture.hpp"

namespace host_scene_test {
namespace {

TEST(RefLifetime, AReferenceThatOutlivesItsGameReadsUnset) {
    host::Ref<host::Entity> entityRef;
    host::Ref<host::AudioChannel> componentRef;
    {
        testing_support::TestHost game;
        host::Entity& e = game->createEntity("Doomed");
        entityRef = &e;
        componentRef = &game->add<host::AudioChannel>(e);
        ASSERT_TRUE(entityRef);
        ASSERT_TRUE(componentRef);
    }
    // A new game may reuse the memory and the slot: neither makes the old reference live again.
    testing_support::TestHost next;
    next->createEntity("Newcomer");
    EXPECT_FALSE(entityRef);
    EXPECT_FALSE(componentRef);
}

}  // namespace
}  // namespace host_scene_test
