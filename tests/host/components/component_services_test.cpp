// Components reach the services of the engine whose entity they join, however they join it.
#include <gtest/gtest.h>

#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/components/particle_emitter.hpp"
#include "host/core/host.hpp"
#include "host/physics/physics_world.hpp"
#include "support/test_host.hpp"

namespace host_components_test {
namespace {

TEST(ComponentServices, WithTwoEnginesAliveEachCollidersObjectLivesInItsOwnWorld) {
    testing_support::TestHost a, b;
    host::Host& ha = a.host();
    host::Host& hb = b.host();
    const size_t inA = ha.physics().objectCount();
    const size_t inB = hb.physics().objectCount();

    // Added by code, then copied: both ask the world of the engine that made them.
    host::Entity& block = hb.createEntity("Block");
    hb.add<host::BoxCollider>(block);
    host::Entity* copy = hb.copyEntity(block, {0, 2, 0}, host::Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(hb.physics().objectCount(), inB + 2);
    EXPECT_EQ(ha.physics().objectCount(), inA);

    // Gone with its entity, from the same world.
    hb.destroy(*copy);
    hb.frame(0.02f);
    EXPECT_EQ(hb.physics().objectCount(), inB + 1);
    EXPECT_EQ(ha.physics().objectCount(), inA);
}

TEST(ComponentServices, AComponentUpdatedEachFrameIsUpdatedByItsOwnEngine) {
    testing_support::TestHost a, b;
    host::Entity& e = b.host().createEntity("Sparks");
    auto& sparks = b.host().add<host::ParticleEmitter>(e);
    sparks.rate = 0;
    sparks.burst(5);
    ASSERT_EQ(sparks.particles().size(), 5u);
    a.host().frame(0.02f);
    EXPECT_EQ(sparks.particles()[0].age, 0.0f) << "the other engine's frame aged them";
    b.host().frame(0.02f);
    EXPECT_GT(sparks.particles()[0].age, 0.0f);
}

}  // namespace
}  // namespace host_components_test
