// Host costs, headless: a frame of a scene with the stick moving on every frame (time and heap
// allocations per frame), and a scene load, from the parsed scene and from its file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_meter.hpp"
#include "headless_game.hpp"

namespace {

using bench::AllocMeter;
using bench::HeadlessGame;
using bench::SceneRun;

void runFrames(benchmark::State& state, const std::string& scene) {
    HeadlessGame g;
    SceneRun run(g, scene);
    AllocMeter meter;
    meter.start();
    for (auto _ : state) run.frame(state, &meter);
    meter.stop();
    meter.report(state);
}

void BM_Level1Frame(benchmark::State& state) {
    runFrames(state, "Level 1");
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

// The benchmark layout at 40, 400 and 4000 coins, under the input of the whole-process runs.
void BM_BenchFrame(benchmark::State& state, const char* scene) {
    runFrames(state, scene);
}
BENCHMARK_CAPTURE(BM_BenchFrame, 40, "Bench 40")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BenchFrame, 400, "Bench 400")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BenchFrame, 4000, "Bench 4000")->Unit(benchmark::kMicrosecond);

// Loading a scene again: it was parsed on its first load and is built from that, as in a game.
void BM_SceneLoad(benchmark::State& state, const char* scene) {
    HeadlessGame g;
    g.load(scene);
    for (auto _ : state) {
        std::string error;
        if (!g.game->loadSceneNow(scene, error)) state.SkipWithError(error.c_str());
    }
}
void BM_Level1Load(benchmark::State& state) {
    BM_SceneLoad(state, "Level 1");
}
BENCHMARK(BM_Level1Load);
BENCHMARK_CAPTURE(BM_SceneLoad, Level30, "Level 30")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, Bench40, "Bench 40")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, Bench400, "Bench 400")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, Bench4000, "Bench 4000")->Unit(benchmark::kMillisecond);

// The first load of a scene in a new game: its file is read, parsed and its prefabs expanded.
void BM_SceneFirstLoad(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<HeadlessGame>();
        state.ResumeTiming();
        g->load(scene);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_SceneFirstLoad, Level30, "Level 30")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFirstLoad, Bench40, "Bench 40")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFirstLoad, Bench400, "Bench 400")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFirstLoad, Bench4000, "Bench 4000")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
