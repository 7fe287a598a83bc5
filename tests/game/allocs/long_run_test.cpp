// A long steady run takes nothing from the heap either: what fills up only every few dozen frames
// (a cache growing, a list past its room, a label's text getting longer) shows only over thousands
// of frames, so these runs count every frame but the first few of a scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bench_game.hpp"
#include "counting_allocator.hpp"
#include "host/core/host.hpp"

namespace game_allocs_test {
namespace {

struct LongRunCase {
    const char* scene;
    game_allocs_test::Steer steer;
    // Frames before counting: the first of each kind of event fills the lists and Bullet's
    // pools to the room that a run then keeps.
    int64_t warmUp;
    // The last frame counted: the countdown runs out at frame 5940.
    int64_t last;
};
void PrintTo(const LongRunCase& c, std::ostream* os) {
    *os << c.scene;
}

class LongRun : public ::testing::TestWithParam<LongRunCase> {};

TEST_P(LongRun, AllocatesNothing) {
    const LongRunCase& c = GetParam();
    game_allocs_test::BenchGame g;
    std::string error;
    ASSERT_TRUE(g.host().loadSceneNow(c.scene, error)) << error;
    int64_t n = 0;
    for (; n < c.warmUp; ++n) g.frame(n, c.steer);
    const int loads = g.host().sceneLoads();
    std::vector<std::pair<int64_t, uint64_t>> allocating;  // frame, allocations
    allocating.reserve(static_cast<size_t>(c.last - c.warmUp + 1));
    for (; n <= c.last; ++n) {
        const uint64_t before = bench::allocationsSoFar().calls;
        g.frame(n, c.steer);
        if (const uint64_t made = bench::allocationsSoFar().calls - before)
            allocating.emplace_back(n, made);
    }
    std::string frames;
    for (const auto& [frame, made] : allocating)
        frames += " " + std::to_string(frame) + ":" + std::to_string(made);
    EXPECT_TRUE(allocating.empty())
        << allocating.size() << " frames allocated (frame:count):" << frames;
    EXPECT_EQ(g.host().sceneLoads(), loads);
    EXPECT_EQ(g.host().sceneName(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LongRun,
    ::testing::Values(
        // The benchmark layout under the benchmark input: no event at all.
        LongRunCase{"Bench 400", game_allocs_test::Steer::benchInput, 60, 5900},
        // A coin every 50 frames or so, a pit at frame ~1500 (warm-up) and
        // another at ~3200, and the countdown going from two digits to one.
        LongRunCase{"Allocs Long Track", game_allocs_test::Steer::weave, 1600, 5900}),
    [](const auto& info) {
        std::string name = info.param.scene;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace game_allocs_test
