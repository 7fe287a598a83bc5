// The saved record's active trail behind the ball: a live copy of its template that follows the
// ball, in the test level and in every level of the game.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ballgame/engine/components/particle_emitter.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "support/game_run.hpp"
#include "support/test_game.hpp"

namespace shop_test {
namespace {

namespace fs = std::filesystem;
using testing_support::json;
using testing_support::Trace;

// The scene's roots that are trails (the templates are children of the services).
std::vector<json> trailsOf(const Trace& t) {
    std::vector<json> out;
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    for (const auto& e : t.snapshot()["entities"])
        if (e["name"].get<std::string>().rfind("Trail ", 0) == 0) out.push_back(e);
    return out;
}

// Runs the game on the trail scene in a folder of its own and returns the trace. A test can
// prepare the stored record first, by giving the index of the active trail.
class BallTrailRun : public ::testing::Test {
  protected:
    Trace run(const std::optional<int>& activeTrail, const std::string& input, int frames) {
        // With no index nothing is written, so unless the folder holds data from an earlier run
        // the game starts from a new record.
        if (activeTrail) {
            std::string error;
            // The store is opened on the folder the run will use, and is let go at the end of this
            // block, before the game starts.
            auto store = host::SettingsStore::open(run_.dir() / "data", error);
            EXPECT_TRUE(store) << error;
            // The text has the activeTrail field alone; a run with it is still expected to report
            // no errors.
            if (store)
                store->setString("save", "<SaveState><activeTrail>" + std::to_string(*activeTrail) +
                                             "</activeTrail></SaveState>");
        }
        const fs::path in = run_.dir() / "input.txt";
        std::ofstream(in) << input;
        testing_support::RunArgs a;
        a.scene = "Test Shop Trail";
        a.input = in;
        a.frames = frames;
        a.testScenes = true;
        return run_.run(a);
    }
    testing_support::GameRun run_;
};

TEST_F(BallTrailRun, TheActiveTrailFollowsTheBall) {
    const std::pair<std::optional<int>, const char*> cases[] = {
        {std::nullopt, "Trail Ember"},  // a new record: trail 0 is the active one
        {3, "Trail Bubble"},
        {9, "Trail Shadow"},
    };
    for (const auto& [stored, name] : cases) {
        SCOPED_TRACE(name);
        // The cases share one run folder. Without this, a record left by an earlier run would be
        // found by the next.
        fs::remove_all(run_.dir() / "data");
        const Trace t = run(stored, "0 axis 0 1\n", 40);
        const std::vector<json> trails = trailsOf(t);
        ASSERT_EQ(trails.size(), 1u);
        EXPECT_EQ(trails[0]["name"], name);
        EXPECT_EQ(trails[0]["active"], true);
        EXPECT_GT(trails[0]["particles"].get<int>(), 10);
        const json* ball = t.entity("ball");
        ASSERT_NE(ball, nullptr);
        EXPECT_GT((*ball)["position"][2].get<float>(), 1.0f) << "the ball rolled forward";
        // The trail sits 0.2 below the ball's centre and matches it in x and z: a ball at height
        // 0.5 has its trail at 0.3.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(trails[0]["position"][axis].get<float>(),
                        (*ball)["position"][axis].get<float>() - (axis == 1 ? 0.2f : 0.0f), 1e-4)
                << "axis " << axis;
        EXPECT_TRUE(t.errors().empty());
    }
}

TEST_F(BallTrailRun, ALoadOfTheLevelAgainLeavesOneTrail) {
    const Trace t = run(4, "0 axis 0 1\n40 click RetryButton\n", 60);
    // The first load and the retry. The copy made for the first must not remain beside the one
    // made for the second.
    ASSERT_EQ(t.scenes().size(), 2u);
    const std::vector<json> trails = trailsOf(t);
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_EQ(trails[0]["name"], "Trail Frost");
}

TEST_F(BallTrailRun, ATrailWithNoTemplateIsReportedAndLeavesTheBallBare) {
    // Index 9 still has a template, so 10 is the first past the end; -1 is the first below the
    // start.
    for (const int index : {10, -1}) {
        fs::remove_all(run_.dir() / "data");
        const Trace t = run(index, "0 axis 0 1\n", 10);
        EXPECT_TRUE(trailsOf(t).empty());
        // One error over ten frames: the missing template is reported once, not on each frame.
        ASSERT_EQ(t.errors().size(), 1u);
        EXPECT_NE(t.errors()[0].find("active trail " + std::to_string(index)), std::string::npos)
            << t.errors()[0];
    }
}

TEST(BallTrailGone, TheTrailFadesOutWhenItsBallGoes) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("Test Shop Trail"));
    g.frames(10);
    const host::Entity* trail = nullptr;
    for (const host::Entity* e : g->roots())
        if (e->name() == "Trail Ember") trail = e;
    ASSERT_NE(trail, nullptr);
    // A reference to the emitter's own list, not a copy, so the last check sees it run empty. The
    // trail entity must therefore outlive its ball for these 90 frames.
    const auto& particles = trail->getComponent<host::ParticleEmitter>()->particles();
    ASSERT_FALSE(particles.empty());
    g->destroy(g.entity("ball"));
    g.frames(90);  // longer than any particle lives
    EXPECT_TRUE(particles.empty()) << "the trail goes on emitting with no ball";
}

// The level engineer's scenes reach the trail through the level HUD and the ball's tag alone.
TEST(BallTrailLevels, EveryLevelDrawsTheTrailAtItsBall) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("Menu"));  // the services come into being here and stay
    g.frames(1);
    for (int n = 1; n <= 30; ++n) {
        const std::string scene = "Level " + std::to_string(n);
        SCOPED_TRACE(scene);
        ASSERT_TRUE(g.load(scene));
        // A few frames let the trail find the ball and emit its first particles.
        g.frames(3);
        const host::Entity* trail = nullptr;  // a root: the template is a child of the services
        for (const host::Entity* e : g->roots())
            if (e->name() == "Trail Ember") trail = e;
        ASSERT_NE(trail, nullptr);
        const auto* emitter = trail->getComponent<host::ParticleEmitter>();
        ASSERT_NE(emitter, nullptr);
        EXPECT_FALSE(emitter->particles().empty());
        // The ball may be nested below other entities, so the whole tree is searched from the
        // roots, by a stack instead of recursion, until an entity with the Player tag turns up.
        std::vector<const host::Entity*> stack(g->roots().begin(), g->roots().end());
        const host::Entity* ball = nullptr;
        while (!stack.empty() && !ball) {
            const host::Entity* e = stack.back();
            stack.pop_back();
            if (e->compareTag("Player")) ball = e;
            stack.insert(stack.end(), e->children().begin(), e->children().end());
        }
        ASSERT_NE(ball, nullptr);
        // Looser than an exact match: it leaves room for the trail's 0.2 offset below the ball.
        EXPECT_LT(glm::length(trail->position() - ball->position()), 0.5f);
    }
}

}  // namespace
}  // namespace shop_test
