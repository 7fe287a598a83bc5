// Stepping through the showcase's effects: one on show, put back where it started.
#include <gtest/gtest.h>

#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "scenery/demo_manager.hpp"
#include "support/test_game.hpp"

namespace scenery_test {
namespace {

using testing_support::TestGame;

// The tests load a small scene, run one frame so that DemoManager has started, then step it by
// calling its methods or clicking its button. What they check is read back from the entities: the
// active flags of the three effects, their positions and the caption's text. Stepping and
// captioning are separate calls, so a direct step leaves the old caption until UpdateText runs.
// The two helpers look entities up afresh on each call, so a test can compare states before and
// after a step.
std::string caption(TestGame& g) {
    return g.entity("caption").getComponent<host::TextLabel>()->text;
}

std::vector<bool> shown(TestGame& g) {
    return {g.entity("e0").activeSelf(), g.entity("e1").activeSelf(), g.entity("e2").activeSelf()};
}

TEST(DemoManager, StepsForwardAndBackThroughThreeEffects) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Demo"));
    g.frames(1);
    auto& demo = g.script<game::DemoManager>("demo");
    EXPECT_EQ(caption(g), "Number 0: Alpha");
    EXPECT_EQ(shown(g), (std::vector<bool>{true, false, false}));

    // The effect left behind stays where it stands; the one shown goes back to its start.
    demo.IncreaseIndex();
    // Index 1 is on show here and e0 is hidden. The next step leaves e1 at (9, 9, 9) and shows e2;
    // the one after wraps from 2 to 0 and puts e0 back from (7, 7, 7) to its recorded (1, 0, 0).
    g.entity("e1").setPosition({9, 9, 9});
    g.entity("e0").setPosition({7, 7, 7});
    demo.IncreaseIndex();
    EXPECT_EQ(shown(g), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(g.entity("e1").position(), host::Vec3(9, 9, 9));
    demo.IncreaseIndex();
    EXPECT_EQ(demo.index(), 0);
    EXPECT_EQ(shown(g), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(g.entity("e0").position(), host::Vec3(1, 0, 0));
    EXPECT_EQ(caption(g), "Number 0: Alpha") << "only UpdateText changes the caption";

    demo.DecreaseIndex();
    EXPECT_EQ(demo.index(), 2);
    EXPECT_EQ(shown(g), (std::vector<bool>{false, false, true}));
    demo.UpdateText();
    EXPECT_EQ(caption(g), "Number 2: Gamma");
    // Three steps back from 2 go through 1 and 0 and wrap to 2 again, a full circle.
    demo.DecreaseIndex();
    demo.DecreaseIndex();
    demo.DecreaseIndex();
    EXPECT_EQ(demo.index(), 2);
}

TEST(DemoManager, TheNextButtonStepsAndCaptions) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Demo"));
    g.frames(1);
    g.click("NextButton");
    g.frames(1);
    EXPECT_EQ(caption(g), "Number 1: Beta");
    EXPECT_EQ(shown(g), (std::vector<bool>{false, true, false}));
}

TEST(DemoManager, ASecondGetInitPosAppendsButThePositionsUsedStayTheFirst) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Demo"));
    g.frames(1);
    auto& demo = g.script<game::DemoManager>("demo");
    g.entity("e0").setPosition({5, 5, 5});
    // The first frame recorded three positions. This call adds three more behind them, so entry 3
    // is where e0 stands now, while Replay at index 0 still reads entry 0.
    demo.GetInitPos();
    ASSERT_EQ(demo.startPositions().size(), 6u);
    EXPECT_EQ(demo.startPositions()[3], host::Vec3(5, 5, 5));
    demo.Replay();
    EXPECT_EQ(g.entity("e0").position(), host::Vec3(1, 0, 0));
    EXPECT_TRUE(g.entity("e0").activeSelf());
}

TEST(DemoManager, OneEffectStaysOnShowAndRestartsOnEveryStep) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Demo One"));
    g.frames(1);
    auto& demo = g.script<game::DemoManager>("demo");
    host::Entity& solo = g.entity("only");
    auto* emitter = solo.getComponent<host::ParticleEmitter>();
    using Step = void (game::DemoManager::*)();
    // With a single effect each step comes back to index 0, so the entity being left is also the
    // one being shown.
    for (Step step : {&game::DemoManager::IncreaseIndex, &game::DemoManager::DecreaseIndex,
                      &game::DemoManager::Replay}) {
        solo.setPosition({4, 4, 4});
        // Stopped by hand, the emitter runs again only if the step really switches the entity off
        // and on; leaving it active would not restart it.
        emitter->stop();
        (demo.*step)();
        EXPECT_EQ(demo.index(), 0);
        EXPECT_TRUE(solo.activeSelf());
        EXPECT_EQ(solo.position(), host::Vec3(0, 2, 0));
        EXPECT_TRUE(emitter->emitting()) << "restarted by going off and on";
    }
    demo.UpdateText();
    EXPECT_EQ(g.entity("caption").getComponent<host::TextLabel>()->text, "Number 0: Solo");
}

TEST(DemoManager, ADestroyedEffectIsSkippedQuietly) {
    TestGame g;
    ASSERT_TRUE(g.load("Test Scenery Demo"));
    g.frames(1);
    auto& demo = g.script<game::DemoManager>("demo");
    g->destroy(g.entity("e1"));
    // The destroyed effect keeps its place in the count: the index goes from 0 to 1 with nothing
    // to show, and the next step reaches e2.
    demo.IncreaseIndex();
    demo.UpdateText();
    EXPECT_EQ(demo.index(), 1);
    EXPECT_EQ(caption(g), "Number 0: Alpha");  // nothing to name: left as it was
    demo.IncreaseIndex();
    EXPECT_TRUE(g.entity("e2").activeSelf());
}

}  // namespace
}  // namespace scenery_test
