// The tree's walk: the scene in drawing order, hidden subtrees skipped, and the version that tells
// a cached walk when its answer may have changed.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "ballgame/engine/ui/ui_components.hpp"
#include "host/core/traced_host.hpp"
#include "host/render/frame_builder.hpp"
#include "host/scene/scene_tree.hpp"
#include "host/trace/trace.hpp"
#include "support/host_fixture.hpp"
#include "support/temp_folder.hpp"

namespace host_scene_test {

using testing_support::HostFixture;
namespace {

using ::testing::ElementsAre;

// a(b(c), d(e)), f: built by code on an empty scene.
class SceneWalk : public HostFixture {
  protected:
    // Clears the loaded scene so that only the six entities built here are left. The loop runs
    // over a copy of the roots, so it doesn't depend on what destroy does to the tree's own list,
    // and the frame after it lets the destroyed entities be freed. Creation order matters: the
    // expected lists below rely on a before f, and on b before d under a.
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
    // The visit returns false to keep the walk going. Returning true would end it at that entity,
    // so this collects the names of everything an active walk reaches.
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

// No frame runs between the edits and the walks, so each edit must show in the very next walk.
// Destroying b also takes c out, though neither is freed yet. Once d hangs under f, it and e come
// after f instead of before it: a, f, d, e.
TEST_F(SceneWalk, VisitsParentsBeforeChildrenInOrderAndSkipsWhatIsHiddenOrGone) {
    EXPECT_THAT(walked(), ElementsAre("a", "b", "c", "d", "e", "f"));
    d->setActive(false);  // hides e, whose own flag is on
    host().destroy(*b);   // gone at once, freed at the end of the frame
    EXPECT_THAT(walked(), ElementsAre("a", "f"));
    d->setActive(true);
    d->setParent(f);
    EXPECT_THAT(walked(), ElementsAre("a", "f", "d", "e"));
}

// The walk hands back the entity whose visit returned true, or null when no visit did. Stopping at
// d means that neither its child e nor the later root f is visited.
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

// One edit with its expected effect on the version. Two tests share the table: the flag says both
// whether the version must change and whether the same edit must be refused during a walk.
struct VersionCase {
    const char* edit;
    // Takes the host and entities as arguments because the table is built before any fixture
    // exists, so the lambdas have nothing to capture.
    std::function<void(host::Host&, host::Entity& a, host::Entity& f)> run;
    bool moves;  // whether a walk's answer may have changed
};
// GoogleTest finds this by argument-dependent lookup and prints the edit's name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.edit;
}

class SceneWalkVersion : public SceneWalk, public ::testing::WithParamInterface<VersionCase> {};

// Compares for a difference and not for an increase of one, so an edit may advance the version by
// several steps. The two false cases guard the other side: moving an entity, or activating one
// already active, must not make a cached walk look stale.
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
        // Test names can't hold spaces, so "add component" becomes "add_component".
        std::string name = info.param.edit;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// A change a walk could see, asked for from inside a walk, stops a build with asserts and is
// refused whole in one without; a change no walk sees goes ahead.
TEST_P(SceneWalkVersion, IsRefusedDuringAWalkWhenAWalkCouldSeeIt) {
    // Runs the edit from the visit to a, the first entity, and then stops the walk, so the edit is
    // asked for once.
    const auto editInWalk = [&] {
        host().tree().walkActive([&](const host::Entity&) {
            GetParam().run(host(), *a, *f);
            return true;
        });
    };
    if (!GetParam().moves) {
        EXPECT_NO_THROW(editInWalk());
        return;
    }
#ifdef NDEBUG
    // These values are taken before the edit so that a refusal can be shown to leave no half-done
    // work. The names alone would miss an added component, hence the separate count on f.
    const std::vector<std::string> before = walked();
    const uint64_t version = host().tree().version();
    const size_t components = f->components().size();
    EXPECT_THROW(editInWalk(), host::TreeBusy);
    // The exception leaves through the walk itself, so the walking state has to be reset on that
    // path too. If it stayed set, the edit repeated at the end would be refused as well.
    EXPECT_FALSE(host().tree().walking());
    EXPECT_EQ(walked(), before);
    EXPECT_EQ(host().tree().version(), version);
    EXPECT_EQ(f->components().size(), components);
    EXPECT_TRUE(a->alive());
    // The tree takes changes again once the walk is over.
    GetParam().run(host(), *a, *f);
    EXPECT_NE(host().tree().version(), version);
#else
    // The threadsafe style runs the test binary afresh for the child instead of continuing from a
    // bare fork, which matters if the host has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(editInWalk(), "changed during a walk");
#endif
}

// Compares bytes, with no tolerance, so the walk must do the same float operations in the same
// order as worldMatrix. Rotations combined with uneven scales at several levels make a different
// order of multiplication likely to show.
TEST_F(SceneWalk, GivesEachEntityTheWorldMatrixItHasToTheLastBit) {
    a->setLocalPosition(host::Vec3(1.5f, -2, 3));
    a->setLocalRotation(glm::angleAxis(0.7f, glm::normalize(host::Vec3(1, 2, 3))));
    a->setLocalScale(host::Vec3(2, 0.5f, 3));
    b->setLocalRotation(glm::angleAxis(-1.1f, host::Vec3(0, 1, 0)));
    b->setLocalPosition(host::Vec3(0.1f, 0.2f, 0.3f));
    b->children()[0]->setLocalScale(0.3f);
    d->setLocalPosition(host::Vec3(-4, 0, 7));
    int seen = 0;
    const auto same = [&](const host::WalkStep& step) {
        const glm::mat4 expected = step.entity().worldMatrix();
        EXPECT_EQ(std::memcmp(&step.world(), &expected, sizeof expected), 0)
            << step.entity().name();
        ++seen;
        return false;
    };
    host().tree().walkActive(same);
    // All six entities must be counted, otherwise a walk that visited nothing would pass.
    EXPECT_EQ(seen, 6);
    seen = 0;
    // A walk below b leaves b itself out and visits only c. The matrix for c must still include a
    // and b, although the walk starts beneath them.
    host().tree().walkBelow(*b, host::WalkOf::Active, same);  // from the middle of the tree
    EXPECT_EQ(seen, 1);
}

// Each user of the walk reaches a(b(c), d(e)), f in the walk's own order.
struct OrderCase {
    const char* user;
    std::function<std::vector<std::string>(host::Host&, host::Entity& a)> seen;
    // Set for users that act on a alone; their answer is compared with a and its descendants,
    // leaving out f.
    bool ofA = false;  // reaches a's subtree only
};
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.user;
}

class SceneWalkOrder : public SceneWalk, public ::testing::WithParamInterface<OrderCase> {
  protected:
    // Gives every entity a label and a probe that carry its name, so each user's output can be
    // read back as names. The entities are collected first and changed afterwards, because adding
    // a component during the walk would be refused. The last two lines run a frame and drop the
    // hooks logged by this setup.
    void SetUp() override {
        SceneWalk::SetUp();
        std::vector<host::Entity*> all;
        host().tree().walkActive([&](host::Entity& e) {
            all.push_back(&e);
            return false;
        });
        for (host::Entity* e : all) {
            host().add<host::UiRect>(*e);
            host().add<host::TextLabel>(*e).text = e->name();
            host().add<Probe>(*e).label = e->name();
        }
        frames(1);
        testing_support::hookLog().clear();
    }
};

// The user runs first and the expected order is taken afterwards, from the tree as the user left
// it. That suits the copies case, whose new entities lie outside the subtree of a.
TEST_P(SceneWalkOrder, IsTheWalksOrder) {
    const std::vector<std::string> seen = GetParam().seen(host(), *a);
    std::vector<std::string> expected = walked();
    if (GetParam().ofA) {
        // Added by hand because walkBelow doesn't visit the entity it starts from.
        expected = {a->name()};
        host().tree().walkBelow(*a, host::WalkOf::Active, [&](const host::Entity& e) {
            expected.push_back(e.name());
            return false;
        });
    }
    EXPECT_EQ(seen, expected);
}

// The names before the first dot of the hook log's lines that end in `hook`.
std::vector<std::string> logged(const std::string& hook) {
    std::vector<std::string> out;
    // The dot is part of the match, so "a.enabled" gives "a" for the hook "enabled", while
    // "a.create" is passed over.
    for (const std::string& line : testing_support::hookLog())
        if (line.ends_with("." + hook)) out.push_back(line.substr(0, line.find('.')));
    return out;
}

// Lists each parent before its children, as the walk does, so nested JSON can be compared with a
// flat list of names. Entities without a "children" key are leaves.
void flatten(const nlohmann::json& entities, std::vector<std::string>& out) {
    for (const auto& e : entities) {
        out.push_back(e["name"]);
        if (e.contains("children")) flatten(e["children"], out);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Users, SceneWalkOrder,
    ::testing::Values(OrderCase{"frame_builder",
                                [](host::Host& h, host::Entity&) {
                                    // Keeps only the text items of the built frame, in the order
                                    // they are to be drawn; other kinds of UI item carry no name
                                    // to compare.
                                    std::vector<std::string> out;
                                    for (const auto& item :
                                         host::FrameBuilder().build(h, 640, 480).ui)
                                        if (const auto* t =
                                                std::get_if<host::render::UiText>(&item))
                                            out.push_back(t->text);
                                    return out;
                                }},
                      OrderCase{"trace",
                                [](host::Host& h, host::Entity&) {
                                    testing_support::TempFolder folder("walk-trace");
                                    {
                                        // The inner block destroys the trace before the file is
                                        // read, so the read doesn't depend on output still held by
                                        // an open writer.
                                        host::Trace trace(folder.path() / "run.jsonl");
                                        trace.snapshot(host::TracedHost(h));
                                    }
                                    std::ifstream in(folder.path() / "run.jsonl");
                                    std::string line;
                                    std::getline(in, line);
                                    std::vector<std::string> out;
                                    flatten(nlohmann::json::parse(line)["entities"], out);
                                    return out;
                                }},
                      OrderCase{"activation",
                                [](host::Host&, host::Entity& a) {
                                    // Deactivating first is needed because activating an active
                                    // entity changes nothing. The log is cleared in between,
                                    // leaving only the hooks of the reactivation.
                                    a.setActive(false);
                                    testing_support::hookLog().clear();
                                    a.setActive(true);
                                    return logged("enabled");
                                },
                                true},
                      OrderCase{"copies",
                                [](host::Host& h, host::Entity& a) {
                                    // Each copied probe logs under the label it took from its
                                    // original, so the creation order of the copies reads as a, b,
                                    // c, d, e.
                                    h.copyEntity(a, host::Vec3(0), host::Quat(1, 0, 0, 0));
                                    return logged("create");
                                },
                                true}),
    [](const auto& info) { return std::string(info.param.user); });

}  // namespace
}  // namespace host_scene_test
