// The order in which the host calls a script's hooks, and who gets no calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "ballgame/engine/ui/ui_components.hpp"
#include "host/core/input_router.hpp"
#include "support/host_fixture.hpp"

namespace host_script_test {

using testing_support::hookLog;
using testing_support::HostFixture;
using testing_support::Probe;
namespace {

using ::testing::ElementsAre;

class Lifecycle : public HostFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(load("Test Host Hooks")); }
    // Only the entries of one label, e.g. "d" gives {"d.create", ...}.
    static std::vector<std::string> of(const std::vector<std::string>& log,
                                       const std::string& who) {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind(who + ".", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(Lifecycle, LoadCreatesAndEnablesInSceneOrderAndBeginsOnTheFirstFrame) {
    // At load: onCreate then onEnabled for each script; the inactive one is created only.
    EXPECT_THAT(takeLog(), ElementsAre("a.create", "a.enabled", "b.create", "b.enabled", "c.create",
                                       "c.enabled", "d.create"));
    frames(1, 0.02f);  // exactly one physics step
    EXPECT_THAT(takeLog(),
                ElementsAre("a.begin", "b.begin", "c.begin", "a.physics", "b.physics", "c.physics",
                            "a.tick", "b.tick", "c.tick", "a.late", "b.late", "c.late"));
    // Later frames: no second begin; a frame shorter than the step runs no physics hook.
    frames(1, 0.001f);
    EXPECT_THAT(takeLog(), ElementsAre("a.tick", "b.tick", "c.tick", "a.late", "b.late", "c.late"));
    frames(1, 0.039f);  // with the 0.001 left over: two steps
    EXPECT_EQ(std::count(hookLog().begin(), hookLog().end(), "a.physics"), 2);
}

TEST_F(Lifecycle, BeginSeesEveryEntityOfTheScene) {
    // a's reference to b was set by the loader and is live when a begins.
    EXPECT_TRUE(script<Probe>("a").other);
    EXPECT_EQ(script<Probe>("a").other.get(), &entity("b"));
}

TEST_F(Lifecycle, EntityMadeInAHookIsCreatedAtOnceAndBeginsNextFrame) {
    frames(1);
    takeLog();
    script<Probe>("a").spawnOnTick = true;
    frames(1);
    const auto first = takeLog();
    // Created and enabled right after a's tick, but not ticked in the frame that made it.
    const auto at = std::find(first.begin(), first.end(), "a.tick");
    ASSERT_NE(at, first.end());
    EXPECT_EQ(*(at + 1), "Spawned.create");
    EXPECT_EQ(*(at + 2), "Spawned.enabled");
    EXPECT_THAT(of(first, "Spawned"), ElementsAre("Spawned.create", "Spawned.enabled"));
    frames(1);
    EXPECT_THAT(of(takeLog(), "Spawned"),
                ElementsAre("Spawned.begin", "Spawned.physics", "Spawned.tick", "Spawned.late"));
}

TEST_F(Lifecycle, EntityMadeByAClickBeginsNextFrameNotInTheFrameOfTheClick) {
    frames(1);
    host::Entity& button = host().createEntity("SpawnButton");
    host().add<host::UiRect>(button);
    host().add<host::ButtonControl>(button).addListener([this] {
        host::Entity& e = host().createEntity("Clicked");
        host().add<Probe>(e);
    });
    takeLog();
    host().input().queue({host::InputEvent::Type::Click, 0, {}, "SpawnButton"});
    frames(1);
    EXPECT_THAT(of(takeLog(), "Clicked"), ElementsAre("Clicked.create", "Clicked.enabled"));
    frames(1);
    EXPECT_THAT(of(takeLog(), "Clicked"),
                ElementsAre("Clicked.begin", "Clicked.physics", "Clicked.tick", "Clicked.late"));
}

TEST_F(Lifecycle, InactiveEntityWaitsAndIsEnabledAgainOnEachActivation) {
    takeLog();
    frames(2);
    EXPECT_TRUE(of(takeLog(), "d").empty());
    host::Entity& d = entity("d");
    d.setActive(true);
    EXPECT_THAT(takeLog(), ElementsAre("d.enabled"));  // at once
    frames(1);
    EXPECT_THAT(of(takeLog(), "d"), ElementsAre("d.begin", "d.physics", "d.tick", "d.late"));
    d.setActive(false);
    frames(2);
    EXPECT_TRUE(of(takeLog(), "d").empty());
    d.setActive(true);
    frames(1);
    EXPECT_THAT(of(takeLog(), "d"), ElementsAre("d.enabled", "d.physics", "d.tick", "d.late"));
}

TEST_F(Lifecycle, InactiveParentSilencesItsChildrenAndReactivationEnablesBoth) {
    frames(1);
    takeLog();
    entity("b").setActive(false);
    frames(2);
    const auto log = takeLog();
    EXPECT_TRUE(of(log, "b").empty());
    EXPECT_TRUE(of(log, "c").empty());
    EXPECT_FALSE(of(log, "a").empty());
    entity("b").setActive(true);
    EXPECT_THAT(takeLog(), ElementsAre("b.enabled", "c.enabled"));
}

TEST_F(Lifecycle, DisabledScriptGetsNoFrameHooksButItsEntityStaysActive) {
    frames(1);
    takeLog();
    Probe& b = script<Probe>("b");
    b.setEnabled(false);
    frames(2);
    auto log = takeLog();
    EXPECT_TRUE(of(log, "b").empty());
    EXPECT_EQ(of(log, "c").size(), 6u);  // the child still runs: 2 x physics, tick, late
    EXPECT_TRUE(entity("b").activeInHierarchy());
    b.setEnabled(true);
    EXPECT_THAT(takeLog(), ElementsAre("b.enabled"));
    frames(1);
    EXPECT_THAT(of(takeLog(), "b"), ElementsAre("b.physics", "b.tick", "b.late"));
}

TEST_F(Lifecycle, ScriptDisabledBeforeItsFirstFrameBeginsOnlyWhenEnabled) {
    takeLog();
    script<Probe>("c").setEnabled(false);
    frames(2);
    EXPECT_TRUE(of(takeLog(), "c").empty());
    script<Probe>("c").setEnabled(true);
    frames(1);
    EXPECT_THAT(of(takeLog(), "c"),
                ElementsAre("c.enabled", "c.begin", "c.physics", "c.tick", "c.late"));
}

}  // namespace
}  // namespace host_script_test
