// The lock overlays of the level-select screen: shown over the levels above the unlocked one.
#include <gtest/gtest.h>

#include <string>

#include "host/ui/ui_system.hpp"
#include "levels/scene_files.hpp"
#include "progress/level_unlocked.hpp"
#include "progress/next_level.hpp"
#include "support/test_game.hpp"

namespace progress_test {
namespace {

using game::LevelUnlocked;
using game::NextLevel;
using testing_support::TestGame;

std::string lock(int n) {
    return "lock" + std::to_string(n);
}

// Overlays 1..levels of the level-select screen, one letter each: 'o' open (hidden), 'L' locked.
const int levels = levels_test::levelCount();
std::string overlays(TestGame& g) {
    std::string s;
    for (int n = 1; n <= levels; ++n) s += g.entity(lock(n)).activeSelf() ? 'L' : 'o';
    return s;
}

TEST(LockDisplay, FirstStartOpensOnlyLevelOne) {
    TestGame g;
    ASSERT_TRUE(g.load("Main"));
    g.frames(1);
    EXPECT_EQ(overlays(g), "o" + std::string(levels - 1, 'L'));
}

TEST(LockDisplay, StoredLevelThreeOpensOneToThree) {
    TestGame g;
    g.settings().setInt("level", 3);
    ASSERT_TRUE(g.load("Main"));
    EXPECT_EQ(g.script<LevelUnlocked>("locks").max_level, levels + 1);
    g.frames(1);
    EXPECT_EQ(overlays(g), "ooo" + std::string(levels - 3, 'L'));
}

TEST(LockDisplay, FollowsTheLevelOnTheNextFrame) {
    TestGame g;
    g.settings().setInt("level", 3);
    ASSERT_TRUE(g.load("Main"));
    g.frames(1);
    LevelUnlocked::level = 1;  // as Reset would
    g.frames(1);
    EXPECT_EQ(overlays(g), "o" + std::string(levels - 1, 'L'));
    LevelUnlocked::level = levels + 1;  // past the last level: every overlay hidden
    g.frames(1);
    EXPECT_EQ(overlays(g), std::string(levels, 'o'));
}

TEST(LockDisplay, MaxLevelOneTouchesNothing) {
    TestGame g;
    ASSERT_TRUE(g.load("Main"));
    g.script<LevelUnlocked>("locks").max_level = 1;
    g.entity(lock(1)).setActive(true);
    g.entity(lock(2)).setActive(false);
    g.frames(2);
    EXPECT_TRUE(g.entity(lock(1)).activeSelf());
    EXPECT_FALSE(g.entity(lock(2)).activeSelf());
}

TEST(LockDisplay, ShortOrGappedListSkipsWhatIsMissing) {
    TestGame g;
    g.settings().setInt("level", 2);
    ASSERT_TRUE(g.load("Test Progress Locks"));  // max_level 6, list [null, a1, null, a3]
    g.frames(1);
    EXPECT_FALSE(g.entity("a1").activeSelf());
    EXPECT_TRUE(g.entity("a3").activeSelf());
    EXPECT_TRUE(g.entity("a4").activeSelf()) << "not in the list, left alone";
    g->destroy(g.entity("a1"));
    g.frames(2);  // a destroyed overlay counts as unset
    EXPECT_TRUE(g.entity("a3").activeSelf());
}

// A real finger, not a press by name: the overlay over a locked level takes the pointer.
void tap(TestGame& g, const std::string& sceneId) {
    const host::Vec2 at = g->ui().boxOf(g.entity(sceneId)).center();
    g.input({host::InputEvent::Type::PointerDown, 1, at, ""});
    g.input({host::InputEvent::Type::PointerUp, 1, at, ""});
    g.frames(1);
}

TEST(LockDisplay, LockedLevelCannotBeTapped) {
    TestGame g;
    ASSERT_TRUE(g.load("Main"));
    g.frames(1);
    tap(g, "level3");
    EXPECT_EQ(NextLevel::thelevel, 0);
    EXPECT_FALSE(g.settings().hasKey("thelevel"));
    EXPECT_EQ(g->sceneName(), "Main");
    tap(g, "level1");
    EXPECT_EQ(NextLevel::thelevel, 1);
    EXPECT_EQ(g.settings().getInt("thelevel", -1), 1);
    EXPECT_EQ(g->sceneName(), "Level 1");
}

}  // namespace
}  // namespace progress_test
