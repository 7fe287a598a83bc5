// The level HUD as a player sees it, through the real program's trace: outlined counters beside
// their icons, the level's name, and the level's theme.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.hpp"

namespace level_test {
namespace {

using testing_support::json;

struct HudCase {
    const char* scene;
    // Must be a string and not null, because the test reads its first character to choose the kind
    // of run.
    const char* replay;  // empty: none
    const char* coins;   // the coin counter's caption at the end
    friend void PrintTo(const HudCase& c, std::ostream* os) { *os << c.scene; }
};

class LevelHud : public ::testing::TestWithParam<HudCase> {
  protected:
    testing_support::GameRun run_;
};

TEST_P(LevelHud, CountersKeepTheirCaptionsBesideOutlinedIconsUnderTheLevelsName) {
    const HudCase& c = GetParam();
    // A named replay is passed with 0 as the last argument, an empty one as an empty path with 5.
    // So "Level 1" runs level1-coin, while "Level 14" runs without a replay.
    const auto trace = run_.run(
        c.scene, *c.replay ? testing_support::GameRun::replay(c.replay) : std::filesystem::path(),
        *c.replay ? 0 : 5);
    // Stops at the first reported error, before any lookup. The message calls front() only when
    // the check fails, so the list is not empty then.
    ASSERT_TRUE(trace.errors().empty()) << trace.errors().front();
    EXPECT_TRUE(trace.snapshot().contains("theme")) << "every level has a theme";

    const json* title = trace.entity("levelHud/title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["text"], c.scene);

    const json* coins = trace.entity("levelHud/coins");
    const json* score = trace.entity("levelHud/score");
    ASSERT_TRUE(coins && score);
    EXPECT_EQ((*coins)["text"], c.coins);
    EXPECT_EQ((*score)["text"], "Collected: 0");
    // The timer is looked up inside the list, so the null check in the loop is its only one.
    for (const json* label : {coins, score, title, trace.entity("levelHud/timer")}) {
        ASSERT_NE(label, nullptr);
        // Asserted, not expected, because the next two checks index into textOutline.
        ASSERT_TRUE(label->contains("textOutline")) << (*label)["name"];
        EXPECT_GT((*label)["textOutline"]["width"], 0);
        EXPECT_GT((*label)["textOutline"]["color"][3], 0.5) << "an outline that shows";
    }

    const json* coinIcon = trace.entity("levelHud/coinIcon");
    const json* gemIcon = trace.entity("levelHud/gemIcon");
    ASSERT_TRUE(coinIcon && gemIcon);
    EXPECT_EQ((*coinIcon)["shape"], "circle");
    EXPECT_EQ((*gemIcon)["shape"], "diamond");
    EXPECT_TRUE(coinIcon->contains("imageOutline"));
    EXPECT_TRUE(gemIcon->contains("imageOutline"));
    // In the counters' colours: gold for coins, cyan for gems.
    EXPECT_GT((*coinIcon)["color"][0], (*coinIcon)["color"][2]);
    // Only the order of two channels is compared, so a shade may change as long as blue stays
    // above red.
    EXPECT_GT((*gemIcon)["color"][2], (*gemIcon)["color"][0]);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelHud,
                         ::testing::Values(HudCase{"Level 1", "level1-coin", "Collected : 1"},
                                           HudCase{"Level 14", "", "Collected : 0"},
                                           HudCase{"Level 30", "", "Collected : 0"}),
                         [](const auto& info) {
                             // Drops the six characters of "Level ", since a test name may not
                             // hold a space: "Level 14" gives "Level14". A scene name shorter than
                             // six characters would make substr throw.
                             return std::string("Level") + std::string(info.param.scene).substr(6);
                         });

}  // namespace
}  // namespace level_test
