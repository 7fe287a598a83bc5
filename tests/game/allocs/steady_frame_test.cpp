// A steady frame takes nothing from the heap: not with the stick turning on every frame, the jump
// button pressed now and then, the coins spinning and the countdown label counting down.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bench_game.hpp"
#include "counting_allocator.hpp"
#include "host/core/host.hpp"

namespace game_allocs_test {
namespace {

struct SteadyCase {
    const char* scene;
    game_allocs_test::Steer steer;
    // Frames before counting: they fill the queues and caches that then keep their room, and on
    // a level they hold its events (first touches, the finish and its save).
    int64_t warmUp;
};
void PrintTo(const SteadyCase& c, std::ostream* os) {
    *os << c.scene;
}

class SteadyFrame : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyFrame, AllocatesNothing) {
    game_allocs_test::BenchGame g;
    std::string error;
    ASSERT_TRUE(g.host().loadSceneNow(GetParam().scene, error)) << error;
    constexpr int64_t kCounted = 300;
    const int64_t kWarmUp = GetParam().warmUp;
    int64_t n = 0;
    for (; n < kWarmUp; ++n) g.frame(n, GetParam().steer);
    const int loads = g.host().sceneLoads();
    std::vector<std::pair<int64_t, uint64_t>> allocating;  // frame, allocations
    allocating.reserve(kCounted);
    for (; n < kWarmUp + kCounted; ++n) {
        const uint64_t before = bench::allocationsSoFar().calls;
        g.frame(n, GetParam().steer);
        if (const uint64_t made = bench::allocationsSoFar().calls - before)
            allocating.emplace_back(n, made);
    }
    std::string frames;
    for (const auto& [frame, made] : allocating)
        frames += " " + std::to_string(frame) + ":" + std::to_string(made);
    EXPECT_TRUE(allocating.empty()) << "frames that allocated (frame:count):" << frames;
    // Every counted frame was one of the same scene: no load, no finish, no countdown run out.
    EXPECT_EQ(g.host().sceneLoads(), loads);
    EXPECT_EQ(g.host().sceneName(), GetParam().scene);
}

// 300 frames hold three presses and releases of the jump button in the benchmark input.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SteadyFrame,
    ::testing::Values(SteadyCase{"Bench 40", game_allocs_test::Steer::benchInput, 60},
                      SteadyCase{"Bench 400", game_allocs_test::Steer::benchInput, 60},
                      SteadyCase{"Level 1", game_allocs_test::Steer::weave, 400}),
    [](const auto& info) {
        std::string name = info.param.scene;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace game_allocs_test
