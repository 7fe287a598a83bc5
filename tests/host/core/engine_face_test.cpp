// What game code reaches through the engine's face: the scene search, adding by code, the weak id.
#include <stdexcept>

#include "host/components/camera.hpp"
#include "host/core/engine.hpp"
#include "support/host_fixture.hpp"

namespace host_core_test {

using testing_support::HostFixture;
using testing_support::Probe;
namespace {

class Unregistered : public host::EntityScript {};

class EngineFace : public HostFixture {
  protected:
    host::Engine& engine() { return host(); }
};

TEST_F(EngineFace, FindObjectOfTypeTakesTheFirstActiveOneDepthFirstInSceneOrder) {
    ASSERT_TRUE(load("Test Host Find"));
    const Probe* found = engine().findObjectOfType<Probe>();
    ASSERT_NE(found, nullptr);
    // Not the inactive root nor its child, and Q's child before the later root R.
    EXPECT_EQ(found->label, "first");

    engine().destroy(entity("q1"));  // gone for the search at once, not at the frame's end
    found = engine().findObjectOfType<Probe>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->label, "later root");

    entity("r").setActive(false);
    EXPECT_EQ(engine().findObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(engine().findObjectOfType<host::Camera>(), nullptr);
}

TEST_F(EngineFace, AddByCodeCreatesARegisteredScriptAndRefusesAnUnregisteredType) {
    ASSERT_TRUE(load("Test Host Second"));
    takeLog();
    host::Entity& e = engine().createEntity("Spawned");
    Probe& probe = engine().add<Probe>(e);
    EXPECT_EQ(&probe.entity(), &e);
    EXPECT_THAT(takeLog(), ::testing::ElementsAre("Spawned.create", "Spawned.enabled"));

    EXPECT_THROW(engine().add<Unregistered>(e), std::logic_error);
    EXPECT_EQ(e.getComponent<Unregistered>(), nullptr);
}

TEST(EngineLive, AWeakIdFindsItsEngineOnlyWhileItLives) {
    uint32_t id = 0;
    {
        testing_support::TestHost game;
        host::Engine& engine = game.host();
        id = engine.id();
        EXPECT_EQ(host::Engine::live(id), &engine);
    }
    EXPECT_EQ(host::Engine::live(id), nullptr);
    EXPECT_EQ(host::Engine::live(0), nullptr);
    // Ids are never reused: a later engine does not answer to a gone one's id.
    testing_support::TestHost later;
    EXPECT_NE(later.host().id(), id);
    EXPECT_EQ(host::Engine::live(id), nullptr);
    EXPECT_EQ(host::Engine::live(later.host().id()), &later.host());
}

}  // namespace
}  // namespace host_core_test
