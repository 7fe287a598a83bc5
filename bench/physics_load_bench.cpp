// Adding a scene's colliders to the physics world and its first steps, which settle them in the
// broadphase: static boxes stacked in a column (lined up, the layout an incrementally built tree
// handles worst) and the same number on a square grid on the ground.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>

#include "host/physics/physics_world.hpp"

namespace {

using host::physics::Motion;
using host::physics::ObjectDesc;
using host::physics::PhysicsWorld;
using host::physics::ShapeKind;
using Clock = std::chrono::steady_clock;

void addAndSettle(benchmark::State& state, bool column) {
    const int64_t n = state.range(0);
    const int64_t side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(n))));
    double adding = 0, stepping = 0, freeing = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto world = std::make_unique<PhysicsWorld>();
        ObjectDesc box;
        box.shape.kind = ShapeKind::Box;
        box.motion = Motion::Static;
        for (int64_t i = 0; i < n; ++i) {
            box.position = column ? glm::vec3(0.0f, static_cast<float>(i), 0.0f)
                                  : glm::vec3(static_cast<float>(i % side), 0.0f,
                                              static_cast<float>(i / side));
            world->add(box);
        }
        ObjectDesc ball;
        ball.motion = Motion::Dynamic;
        ball.position = glm::vec3(0.0f, column ? static_cast<float>(n) : 1.0f, 0.0f);
        world->add(ball);
        const auto t1 = Clock::now();
        // Bullet moves new objects into its tree of still ones on the second step.
        for (int s = 0; s < 3; ++s) world->step(0.02f);
        benchmark::DoNotOptimize(world->objectCount());
        const auto t2 = Clock::now();
        world.reset();
        const auto t3 = Clock::now();
        adding += std::chrono::duration<double, std::milli>(t1 - t0).count();
        stepping += std::chrono::duration<double, std::milli>(t2 - t1).count();
        freeing += std::chrono::duration<double, std::milli>(t3 - t2).count();
    }
    state.counters["colliders"] = static_cast<double>(n);
    // Milliseconds per iteration in each phase: the adds, the first three steps, the teardown.
    const double runs = static_cast<double>(state.iterations());
    state.counters["add_ms"] = adding / runs;
    state.counters["steps_ms"] = stepping / runs;
    state.counters["free_ms"] = freeing / runs;
}

void BM_CollidersInAColumn(benchmark::State& state) {
    addAndSettle(state, true);
}
void BM_CollidersOnAGrid(benchmark::State& state) {
    addAndSettle(state, false);
}
BENCHMARK(BM_CollidersInAColumn)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollidersOnAGrid)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
