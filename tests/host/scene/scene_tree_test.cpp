// Reparenting keeps the scene's one tree whole: what a scene load walks is exactly what lives, so
// a load after any reparenting frees everything of the old scene once and nothing twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "support/host_fixture.hpp"

namespace host_scene_test {

using testing_support::HostFixture;
namespace {

using ::testing::ElementsAre;

class SceneTreeEdits : public HostFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(load("Test Host Hooks")); }
    std::vector<std::string> rootNames() {
        std::vector<std::string> out;
        for (const host::Entity* r : host().roots()) out.push_back(r->name());
        return out;
    }
    // Every entity reachable from the roots, each named once per time it is reached.
    std::vector<std::string> walk() {
        std::vector<std::string> out;
        std::function<void(const host::Entity&)> visit = [&](const host::Entity& e) {
            out.push_back(e.name());
            for (const host::Entity* c : e.children()) visit(*c);
        };
        for (const host::Entity* r : host().roots()) visit(*r);
        return out;
    }
    // Loads the second scene through the frame, then runs one frame in it: the log holds that
    // frame only.
    void loadSecond() {
        host().loadScene("Test Host Second");
        frames(1);
        takeLog();
        frames(1);
    }
};

TEST_F(SceneTreeEdits, ARootGivenAParentLeavesTheRoots) {
    entity("a").setParent(&entity("d"));
    EXPECT_THAT(rootNames(), ElementsAre("B", "D"));
    EXPECT_THAT(walk(), ElementsAre("B", "C", "D", "A"));
    EXPECT_EQ(entity("a").parent(), &entity("d"));
    EXPECT_EQ(&entity("a").root(), &entity("d"));
    // Inactive under D: its script no longer ticks.
    takeLog();
    frames(1);
    const auto log = takeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.tick"), 0);
}

TEST_F(SceneTreeEdits, AChildMadeARootIsARootAndGoesWithTheScene) {
    host::Entity& c = entity("c");
    c.setParent(nullptr);
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_THAT(rootNames(), ElementsAre("A", "B", "D", "C"));
    EXPECT_TRUE(entity("b").children().empty());
    const host::EntityHandle handle = c.handle();
    loadSecond();
    EXPECT_EQ(host().resolve(handle), nullptr);
    EXPECT_THAT(rootNames(), ElementsAre("X"));
    for (const auto& line : takeLog()) EXPECT_NE(line, "c.tick");
}

TEST_F(SceneTreeEdits, AParentDestroyedUnderAReparentedRootTakesItAlong) {
    // A was a root; destroyed with its new parent B, then a load walks the tree: under ASan this
    // read freed memory while A stayed among the roots.
    entity("a").setParent(&entity("b"));
    const host::EntityHandle a = entity("a").handle();
    host().destroy(entity("b"));
    frames(1);
    EXPECT_EQ(host().resolve(a), nullptr);
    EXPECT_THAT(walk(), ElementsAre("D"));
    loadSecond();
    EXPECT_THAT(walk(), ElementsAre("X"));
    EXPECT_EQ(host().entityCount(), 1u);
}

TEST_F(SceneTreeEdits, ACycleIsRefusedAndChangesNothing) {
    entity("b").setParent(&entity("c"));
    EXPECT_EQ(entity("b").parent(), nullptr);
    EXPECT_EQ(entity("c").parent(), &entity("b"));
    EXPECT_THAT(walk(), ElementsAre("A", "B", "C", "D"));
}

TEST_F(SceneTreeEdits, AReparentedPersistentRootMovesIntoTheNextSceneOnce) {
    host::Entity& a = entity("a");
    host().markPersistent(a);
    entity("c").setParent(&a);
    loadSecond();
    EXPECT_THAT(walk(), ElementsAre("A", "C", "X"));
}

TEST_F(SceneTreeEdits, AHandleFromBeforeAClearFindsNoEntityMadeAfterIt) {
    const host::EntityHandle old = entity("a").handle();
    host::SceneTree& tree = host().tree();
    tree.clear();
    // The slots fill again from the first: one of these takes the old entity's slot.
    host::Entity* inSlot = nullptr;
    for (uint32_t i = 0; i <= old.index; ++i)
        inSlot = &tree.create("n" + std::to_string(i), nullptr);
    ASSERT_EQ(inSlot->handle().index, old.index);
    EXPECT_NE(inSlot->handle(), old);
    EXPECT_EQ(tree.slot(old), nullptr);
    EXPECT_EQ(host().resolve(old), nullptr);
    EXPECT_EQ(tree.resolve(inSlot->handle()), inSlot);
}

}  // namespace
}  // namespace host_scene_test
