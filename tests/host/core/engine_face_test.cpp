// What game code reaches through the engine's face: the scene search, adding by code, the weak id.
#include <memory>
#include <stdexcept>
#include <string>

#include "ballgame/engine/components/camera.hpp"
#include "ballgame/engine/scene/engine.hpp"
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

// What only the engine may do stays shut to code that cannot make an EngineKey, and open to
// the engine with one: a plain call compiling again would hand game code the tree's internals.
template <class E>
concept SetsAuthoredStatePlainly = requires(E& e) {
    e.setSceneId(std::string());
}
|| requires(E& e) {
    e.setPersistent();
}
|| requires(E& e) {
    e.setStartingActive(true);
}
|| requires(E& e) {
    e.setStartingPose(host::Vec3(0), host::Quat(), host::Vec3(1));
}
|| requires(E& e) {
    e.setSimulatedPose(host::Vec3(0), host::Quat());
}
|| requires(E& e) {
    e.addComponent(std::unique_ptr<host::Component>());
}
|| requires(E& e) {
    e.host();
};
template <class E>
concept SetsAuthoredStateWithAKey = requires(E& e, host::EngineKey k) {
    e.setSceneId(k, std::string());
    e.setPersistent(k);
    e.setStartingActive(k, true);
    e.setStartingPose(k, host::Vec3(0), host::Quat(), host::Vec3(1));
    e.setSimulatedPose(k, host::Vec3(0), host::Quat());
    e.addComponent(k, std::unique_ptr<host::Component>());
    e.context(k);
};
static_assert(!SetsAuthoredStatePlainly<host::Entity>);
static_assert(SetsAuthoredStateWithAKey<host::Entity>);

template <class S>
concept RunsStepsPlainly = requires(S& s) {
    s.runCreate();
}
|| requires(S& s) {
    s.runBegin();
};
template <class S>
concept RunsStepsWithAKey = requires(S& s, host::EngineKey k) {
    s.runCreate(k);
    s.runBegin(k);
};
static_assert(!RunsStepsPlainly<host::EntityScript>);
static_assert(RunsStepsWithAKey<host::EntityScript>);

template <class K>
concept MadeFromNothing = requires {
    K{};
}
|| requires {
    K();
};
static_assert(!MadeFromNothing<host::EngineKey>);

// Scripts ask the engine, not the services engine components are handed.
template <class S>
concept ReachesComponentServices = requires(S& s) {
    s.services();
};
static_assert(!ReachesComponentServices<host::EntityScript>);

}  // namespace
}  // namespace host_core_test
