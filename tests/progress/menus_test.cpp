// The menu operations, the second-level trigger, and the menu screen's button wiring.
#include <gtest/gtest.h>

#include <string>

#include "ballgame/engine/ui/ui_components.hpp"
#include "levels/scene_files.hpp"
#include "progress/level_unlocked.hpp"
#include "progress/next_level.hpp"
#include "progress_test_support.hpp"
#include "support/param_name.hpp"
#include "support/test_game.hpp"

namespace progress_test {
namespace {

using game::LevelUnlocked;
using game::NextLevel;
using testing_support::TestGame;

// Loads scenes into a TestGame, presses buttons by name or sends input events, and checks which
// scene the game then asks for and what progress it recorded. Tables of cases feed the
// parameterised tests, and a null target scene in a row stands for a quit request. Tests that
// press or send something share an order: load, run a frame so the scripts begin, act, then run
// another frame before looking. The level-select layout test runs no frame, since it reads the
// fields just as the scene set them.
struct MenuCase {
    const char* scene;
    const char* button;
    const char* wantScene;  // null: the game is asked to quit instead
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MenuCase; without it a failing case would be printed as raw bytes.
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.button << " in " << c.scene;
}

class MenuButtons : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuButtons, OpenTheirSceneAndRecordNothing) {
    const MenuCase& c = GetParam();
    TestGame g;
    ASSERT_TRUE(g.load(c.scene));
    g.frames(1);
    g.click(c.button);
    g.frames(1);
    if (c.wantScene) {
        // Passes when the scene was entered and also when the log names it as missing or refused,
        // so a row may point at a scene that cannot be loaded. It is also true if that scene was
        // current all along, so a row's target must differ from its starting scene.
        EXPECT_TRUE(progress_test::loadRequested(g, c.wantScene)) << g->sceneName();
        EXPECT_FALSE(g->device().quitRequested());
    } else {
        EXPECT_TRUE(g->device().quitRequested());
        EXPECT_EQ(g->sceneName(), c.scene);
    }
    // 0 and 1 are the start values. Even a PlayButton that opens Level 1 leaves them alone: only a
    // level button records a choice. The two key checks below also catch a write that merely
    // stores the start value.
    EXPECT_EQ(NextLevel::thelevel, 0);
    EXPECT_EQ(LevelUnlocked::level, 1);
    EXPECT_FALSE(g.settings().hasKey("level"));
    EXPECT_FALSE(g.settings().hasKey("thelevel"));
}

INSTANTIATE_TEST_SUITE_P(Operations, MenuButtons,
                         ::testing::Values(MenuCase{"Test Progress Menus", "PlayButton", "Level 1"},
                                           MenuCase{"Test Progress Menus", "MenuButton", "Menu"},
                                           MenuCase{"Test Progress Menus", "BackButton", "Menu"},
                                           MenuCase{"Test Progress Menus", "QuitButton", nullptr},
                                           // Spaces and capitals go through untouched.
                                           MenuCase{"Test Progress Menus", "PassButton",
                                                    "Test Progress Landing"}),
                         testing_support::PrintedName());

INSTANTIATE_TEST_SUITE_P(Screens, MenuButtons,
                         ::testing::Values(MenuCase{"Menu", "PlayButton", "Level 1"},
                                           MenuCase{"Menu", "LevelsButton", "Main"},
                                           MenuCase{"Menu", "ShopButton", "Shop"},
                                           MenuCase{"Menu", "EffectsButton", "Effects"},
                                           MenuCase{"Menu", "QuitButton", nullptr},
                                           MenuCase{"Main", "BackButton", "Menu"}),
                         testing_support::PrintedName());

struct BackCase {
    const char* scene;
    const char* wantScene;  // null: the game is asked to quit
    friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.scene; }
};

class BackKey : public ::testing::TestWithParam<BackCase> {};

// The phone's back key (Escape on a desktop) goes back where a back button would, and quits from
// the menu.
TEST_P(BackKey, GoesBackToTheMenuOrQuitsFromIt) {
    TestGame g;
    ASSERT_TRUE(g.load(GetParam().scene));
    g.frames(1);
    g.input(host::InputEvent{host::InputEvent::Type::Back, 0, {}, {}});
    g.frames(1);
    // Comparing with the null test checks both directions: Menu has to ask for a quit, and the
    // other scenes must not.
    EXPECT_EQ(g->device().quitRequested(), GetParam().wantScene == nullptr);
    if (GetParam().wantScene) {
        // Stricter than loadRequested: the menu must really have been entered, not just asked for.
        EXPECT_EQ(g->sceneName(), GetParam().wantScene);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKey,
                         ::testing::Values(BackCase{"Menu", nullptr}, BackCase{"Main", "Menu"},
                                           BackCase{"Shop", "Menu"}, BackCase{"Effects", "Menu"}));

TEST(MenuScreen, HoldsTheSharedServicesAndMusic) {
    TestGame g;
    ASSERT_TRUE(g.load("Menu"));
    // The lookup is the whole check; it relies on entity() throwing for an id the scene lacks.
    EXPECT_NO_THROW(g.entity("services"));
    EXPECT_NO_THROW(g.entity("music"));
}

TEST(LevelSelect, EachButtonChoosesItsOwnLevel) {
    TestGame g;
    ASSERT_TRUE(g.load("Main"));
    const int levels = levels_test::levelCount();  // each level has its tile and its lock
    // For n = 3 the entity "level3" must hold t = 3, open "Level 3" and be named "Level 3 Button".
    // The id, the number, the scene and the name are set separately in the scene, so each can go
    // wrong alone.
    for (int n = 1; n <= levels; ++n) {
        const std::string id = "level" + std::to_string(n);
        const auto& script = g.script<NextLevel>(id);
        EXPECT_EQ(script.t, n) << id;
        EXPECT_EQ(script.num_level, "Level " + std::to_string(n)) << id;
        EXPECT_EQ(g.entity(id).name(), "Level " + std::to_string(n) + " Button");
    }
    const auto& locks = g.script<LevelUnlocked>("locks");
    // Slot 0 stays empty so that the index equals the level number: 30 levels would need 31 slots
    // and a max_level of 31. This is an ASSERT because the loop below indexes up to the last level
    // and would read past a shorter vector.
    ASSERT_EQ(locks.levelUnlocked.size(), static_cast<size_t>(levels) + 1);
    EXPECT_EQ(locks.max_level, levels + 1);
    EXPECT_FALSE(locks.levelUnlocked[0]);
    // Compares addresses, so each slot must refer to that very lock entity and not to one that
    // looks like it.
    for (int n = 1; n <= levels; ++n)
        EXPECT_EQ(locks.levelUnlocked[n].get(), &g.entity("lock" + std::to_string(n)));
}

TEST(LevelSelect, PressingLevelFiveRecordsIt) {
    TestGame g;
    ASSERT_TRUE(g.load("Main"));
    g.frames(1);
    g.click("Level 5 Button");  // by name, as a replay does: the overlay is not in the way
    g.frames(1);
    EXPECT_EQ(NextLevel::thelevel, 5);
    EXPECT_EQ(g.settings().getInt("thelevel", -1), 5);
    EXPECT_TRUE(progress_test::loadRequested(g, "Level 5"));
}

class SecondLevelTrigger : public ::testing::TestWithParam<const char*> {};

TEST_P(SecondLevelTrigger, OnlyThePlayerIsTakenOn) {
    const std::string tag = GetParam();
    TestGame g;
    ASSERT_TRUE(g.load("Test Progress Trigger"));
    // Set before the first frame, so the ball already carries the tag when it reaches the trigger.
    g.entity("ball").setTag(tag);
    g.frames(90);  // the ball drops into the trigger
    const bool player = tag == "Player";
    // One comparison covers both outcomes: "Player" must cause the request and other tags must
    // not. The match is exact, so "player" in lower case does not count.
    EXPECT_EQ(progress_test::loadRequested(g, "Level 2"), player);
    if (!player) {
        EXPECT_EQ(g->sceneName(), "Test Progress Trigger");
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, SecondLevelTrigger,
                         ::testing::Values("Player", "Untagged", "player", ""),
                         testing_support::PrintedName());

}  // namespace
}  // namespace progress_test
