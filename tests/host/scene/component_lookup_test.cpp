// Components are found by their class or any base of it, registered or not, and the answers kept
// per class never leak from one asked type or one class to another.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/components/physics_body.hpp"
#include "host/core/host.hpp"
#include "host/scene/engine_key_maker.hpp"
#include "support/test_host.hpp"

namespace host_scene_test {
namespace {

class Base : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<Base>&) {}
};
class Derived : public Base {
  public:
    static void describe(host::ClassBuilder<Derived>&) {}
};
// Never registered: added straight to the entity.
class Loose : public host::Component {};
class LooseScript : public host::EntityScript {};

// A side interface that is not a component.
struct Named {
    virtual ~Named() = default;
    virtual std::string label() const = 0;
};
class NamedComponent : public host::Component, public Named {
  public:
    std::string label() const override { return "named"; }
};

class ComponentLookup : public ::testing::Test {
  protected:
    ComponentLookup()
        : game_(nullptr, [](host::ScriptRegistry& r) {
              r.add<Base>("Base");
              r.add<Derived>("Derived");
          }) {}
    host::Host& host() { return game_.host(); }
    testing_support::TestHost game_;
};

TEST_F(ComponentLookup, FindsTheFirstOfAClassOrOfABase) {
    // body, sphere, derived, loose, base, loose script, named
    host::Entity& e = host().createEntity("e");
    auto& body = host().add<host::PhysicsBody>(e);
    auto& sphere = host().add<host::SphereCollider>(e);
    auto& derived = host().add<Derived>(e);
    auto& loose =
        static_cast<Loose&>(e.addComponent(host::EngineKeyMaker::key(), std::make_unique<Loose>()));
    auto& base = host().add<Base>(e);
    auto& looseScript = static_cast<LooseScript&>(
        e.addComponent(host::EngineKeyMaker::key(), std::make_unique<LooseScript>()));
    auto& named = static_cast<NamedComponent&>(
        e.addComponent(host::EngineKeyMaker::key(), std::make_unique<NamedComponent>()));

    // Twice each: the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(e.getComponent<host::PhysicsBody>(), &body);
        EXPECT_EQ(e.getComponent<host::Collider>(), &sphere);
        EXPECT_EQ(e.getComponent<host::SphereCollider>(), &sphere);
        EXPECT_EQ(e.getComponent<host::BoxCollider>(), nullptr);
        EXPECT_EQ(e.getComponent<host::EntityScript>(), &derived);
        EXPECT_EQ(e.getComponent<Base>(), &derived);
        EXPECT_EQ(e.getComponent<Derived>(), &derived);
        EXPECT_EQ(e.getComponent<Loose>(), &loose);
        EXPECT_EQ(e.getComponent<LooseScript>(), &looseScript);
        EXPECT_EQ(e.getComponent<host::Component>(), &body);
        EXPECT_EQ(e.getComponent<Named>(), static_cast<Named*>(&named));
        EXPECT_EQ(e.getComponent<const Loose>(), &loose);
        EXPECT_THAT(e.getComponents<Base>(), ::testing::ElementsAre(&derived, &base));
        EXPECT_THAT(e.getComponents<host::EntityScript>(),
                    ::testing::ElementsAre(&derived, &base, &looseScript));
        EXPECT_EQ(e.getComponents<host::Component>().size(), 7u);
    }
}

TEST_F(ComponentLookup, ABaseIsNotTakenForItsDerivedClass) {
    // The base is met first, so an answer learnt for the base's class must not stand for Derived.
    host::Entity& e = host().createEntity("e");
    auto& base = host().add<Base>(e);
    EXPECT_EQ(e.getComponent<Derived>(), nullptr);
    EXPECT_EQ(e.getComponent<Base>(), &base);
    host::Entity& f = host().createEntity("f");
    auto& derived = host().add<Derived>(f);
    EXPECT_EQ(f.getComponent<Derived>(), &derived);
    EXPECT_EQ(e.getComponent<Derived>(), nullptr);
}

TEST_F(ComponentLookup, ClassesHaveOneNumberEachAndComponentsCarryIt) {
    host::Entity& e = host().createEntity("e");
    const auto& a = host().add<Base>(e);
    const auto& b = host().add<Base>(e);
    const auto& d = host().add<Derived>(e);
    const auto& l = e.addComponent(host::EngineKeyMaker::key(), std::make_unique<Loose>());
    const auto& m = e.addComponent(host::EngineKeyMaker::key(), std::make_unique<Loose>());
    EXPECT_NE(a.typeId(), 0u);
    EXPECT_EQ(a.typeId(), b.typeId());
    EXPECT_NE(a.typeId(), d.typeId());
    EXPECT_EQ(l.typeId(), m.typeId());
    EXPECT_NE(l.typeId(), a.typeId());
    // A class given with the wrong table still gets its own number.
    const auto& wrong =
        e.addComponent(host::EngineKeyMaker::key(), std::make_unique<Loose>(), a.classInfo());
    EXPECT_EQ(wrong.typeId(), l.typeId());
    EXPECT_EQ(e.getComponents<Base>().size(), 3u);
}

TEST_F(ComponentLookup, InChildrenSearchesDepthFirstThroughActiveChildren) {
    host::Entity& r = host().createEntity("r");
    host::Entity& off = host().createEntity("off", &r);
    host::Entity& on = host().createEntity("on", &r);
    host::Entity& deep = host().createEntity("deep", &on);
    host().add<host::BoxCollider>(off);
    auto& box = host().add<host::BoxCollider>(deep);
    off.setActive(false);
    EXPECT_EQ(r.getComponentInChildren<host::Collider>(), &box);
    EXPECT_EQ(r.getComponentInChildren<host::PhysicsBody>(), nullptr);
}

}  // namespace
}  // namespace host_scene_test
