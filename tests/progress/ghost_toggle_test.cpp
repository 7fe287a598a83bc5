// The menu's ghost switch: each click flips the stored choice, and the label follows it.
#include <gtest/gtest.h>

#include "ballgame/engine/ui/ui_components.hpp"
#include "support/test_game.hpp"

namespace progress_test {

TEST(GhostToggle, EachClickFlipsTheStoredChoiceAndTheLabel) {
    testing_support::TestGame g;
    ASSERT_TRUE(g.load("Menu"));
    g.frames(1);
    const auto label = [&] {
        return g.entity("ghostToggle").getComponent<host::TextLabel>()->text;
    };
    EXPECT_EQ(label(), "Ghost: on");
    EXPECT_FALSE(g.settings().hasKey("ghost"));
    for (const auto& [stored, text] : {std::pair{0, "Ghost: off"}, std::pair{1, "Ghost: on"}}) {
        g.click("GhostButton");
        g.frames(1);
        EXPECT_EQ(g.settings().getInt("ghost", -1), stored);
        EXPECT_EQ(label(), text);
    }
}

}  // namespace progress_test
