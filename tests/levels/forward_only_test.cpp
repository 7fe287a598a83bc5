// From level 4 on, the goal is not straight ahead: holding the stick forward, with or without
// jumping all the time, runs the countdown out without ever reaching it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

#include "levels/scene_files.hpp"
#include "support/test_game.hpp"

namespace levels_test {
namespace {

constexpr int kFirstLevel = 4;

// A jump rhythm: the button goes down every `period` frames and is held for `hold` of them.
struct Rhythm {
    const char* name;
    int period, hold;  // period 0: never jump
    friend void PrintTo(const Rhythm& r, std::ostream* os) { *os << r.name; }
};

constexpr Rhythm kRhythms[] = {
    {"NoJump", 0, 0},
    {"HopOnLanding", 60, 30},  // the next press comes about as the ball lands
    {"LongJumps", 75, 40},     // held to the top of each jump: the longest reach
    {"TapsInTheAir", 20, 5},   // short hops, pressed again before the ball is down
};

class ForwardOnly : public ::testing::TestWithParam<std::tuple<int, Rhythm>> {};

TEST_P(ForwardOnly, NeverReachesTheGoal) {
    const auto [level, rhythm] = GetParam();
    testing_support::TestGame g;
    int goals = 0;
    g->log().listener = [&](std::string_view line, bool) { goals += line == "Felicitari"; };
    const std::string scene = levels_test::levelName(level);
    ASSERT_TRUE(g.load(scene));
    g.axis(0, 1);
    for (int f = 0; f < levels_test::kCountdownFrames + 30 && g->sceneName() == scene; ++f) {
        if (rhythm.period > 0 && f % rhythm.period == 0) g.press("JumpButton");
        if (rhythm.period > 0 && f % rhythm.period == rhythm.hold) g.release("JumpButton");
        g.frames(1);
    }
    EXPECT_EQ(goals, 0) << "holding forward reached the goal of " << scene;
    EXPECT_EQ(g->sceneName(), "Main") << "the countdown did not run out";
}

INSTANTIATE_TEST_SUITE_P(Levels, ForwardOnly,
                         ::testing::Combine(::testing::Range(kFirstLevel,
                                                             levels_test::levelCount() + 1),
                                            ::testing::ValuesIn(kRhythms)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Rhythm>>& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace levels_test
