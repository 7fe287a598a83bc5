// The tree's walk: the scene in drawing order, hidden subtrees skipped, and the version that tells
// a cached walk when its answer may have changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/ui/ui_components.hpp"
#include "support/host_fixture.hpp"

namespace host_scene_test {

using testing_support::HostFixture;
namespace {

using ::testing::ElementsAre;

// a(b(c), d(e)), f: built by code on an empty scene.
class SceneWalk : public HostFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load("Test Host Second"));
        for (host::Entity* r : std::vector<host::Entity*>(host().roots())) host().destroy(*r);
        frames(1);
        a = &host().createEntity("a");
        b = &host().createEntity("b", a);
        host().createEntity("c", b);
        d = &host().createEntity("d", a);
        host().createEntity("e", d);
        f = &host().createEntity("f");
    }
    std::vector<std::string> walked() {
        std::vector<std::string> out;
        host().tree().walkActive([&](const host::Entity& e) {
            out.push_back(e.name());
            return false;
        });
        return out;
    }
    host::Entity *a = nullptr, *b = nullptr, *d = nullptr, *f = nullptr;
};

TEST_F(SceneWalk, VisitsParentsBeforeChildrenInOrderAndSkipsWhatIsHiddenOrGone) {
    EXPECT_THAT(walked(), ElementsAre("a", "b", "c", "d", "e", "f"));
    d->setActive(false);  // hides e, whose own flag is on
    host().destroy(*b);   // gone at once, freed at the end of the frame
    EXPECT_THAT(walked(), ElementsAre("a", "f"));
    d->setActive(true);
    d->setParent(f);
    EXPECT_THAT(walked(), ElementsAre("a", "f", "d", "e"));
}

TEST_F(SceneWalk, StopsAtTheFirstEntityTheVisitTakes) {
    std::vector<std::string> seen;
    const host::Entity* found = host().tree().walkActive([&](const host::Entity& e) {
        seen.push_back(e.name());
        return e.name() == "d";
    });
    EXPECT_EQ(found, d);
    EXPECT_THAT(seen, ElementsAre("a", "b", "c", "d"));
    EXPECT_EQ(host().tree().walkActive([](const host::Entity&) { return false; }), nullptr);
}

struct VersionCase {
    const char* edit;
    std::function<void(host::Host&, host::Entity& a, host::Entity& f)> run;
    bool moves;  // whether a walk's answer may have changed
};
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.edit;
}

class SceneWalkVersion : public SceneWalk, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SceneWalkVersion, MovesOnOnlyWhenAWalkCouldFindOtherwise) {
    const uint64_t before = host().tree().version();
    GetParam().run(host(), *a, *f);
    EXPECT_EQ(host().tree().version() != before, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SceneWalkVersion,
    ::testing::Values(
        VersionCase{"create",
                    [](host::Host& h, host::Entity&, host::Entity&) { h.createEntity("g"); }, true},
        VersionCase{"reparent",
                    [](host::Host&, host::Entity& a, host::Entity& f) { f.setParent(&a); }, true},
        VersionCase{"deactivate",
                    [](host::Host&, host::Entity& a, host::Entity&) { a.setActive(false); }, true},
        VersionCase{"destroy", [](host::Host& h, host::Entity& a, host::Entity&) { h.destroy(a); },
                    true},
        VersionCase{"add component",
                    [](host::Host& h, host::Entity&, host::Entity& f) { h.add<host::UiRect>(f); },
                    true},
        VersionCase{
            "move",
            [](host::Host&, host::Entity& a, host::Entity&) { a.setPosition(host::Vec3(1, 2, 3)); },
            false},
        VersionCase{"switch on what is on",
                    [](host::Host&, host::Entity& a, host::Entity&) { a.setActive(true); }, false}),
    [](const auto& info) {
        std::string name = info.param.edit;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace host_scene_test
