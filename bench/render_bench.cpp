// A rendered frame offscreen at 1280x720: simulation, frame description and drawing,
// synchronised with the GPU each time. The CPU time is the whole process's, so on Mesa's
// software rasteriser it holds the drawing threads; counters: the draw calls and meshes drawn
// per frame, the CPU of the game's own thread (simulation, frame building, the driver's vertex
// work), its page faults, and the heap allocations of the process, the driver's included.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "alloc_meter.hpp"
#include "headless_game.hpp"
#include "host/platform/asset_reader.hpp"
#include "host/platform/window.hpp"
#include "host/render/frame_builder.hpp"
#include "host/render/renderer.hpp"

namespace {

// Pages the calling thread touched for the first time: memory newly mapped for it.
long threadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_RenderedFrame(benchmark::State& state, const char* scene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    host::platform::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    auto window = host::platform::Window::create(wo, error);
    if (!window) return state.SkipWithError(error.c_str());
    auto renderer = std::make_unique<host::render::Renderer>();
    const auto assets = host::platform::folderAssets(std::string(BALLGAME_SOURCE_DIR) + "/assets");
    if (!renderer->init(*assets, "fonts/DejaVuSans.ttf", error))
        return state.SkipWithError(error.c_str());
    {
        bench::HeadlessGame g;
        const glm::ivec2 size = window->drawableSize();
        g.game->ui().setScreen(size.x, size.y);
        bench::SceneRun run(g, scene);
        host::FrameBuilder builder;
        host::render::RenderFrame frame;
        bench::AllocMeter allocs;
        double mainCpu = 0;
        const long faultsAt = threadPageFaults();
        for (auto _ : state) {
            const double cpuAt = threadCpuMs();
            allocs.start();
            run.frame(state, &allocs);
            builder.build(*g.game, size.x, size.y, frame);
            renderer->draw(frame);
            benchmark::DoNotOptimize(renderer->readPixels(1, 1));  // waits for the GPU
            window->swap();
            allocs.stop();
            mainCpu += threadCpuMs() - cpuAt;
        }
        using C = benchmark::Counter;
        state.counters["draw_calls"] = renderer->lastDrawCalls();
        state.counters["meshes"] = renderer->lastMeshesDrawn();
        state.counters["main_cpu_ms"] = C(mainCpu, C::kAvgIterations);
        state.counters["main_faults"] =
            C(static_cast<double>(threadPageFaults() - faultsAt), C::kAvgIterations);
        allocs.report(state);
    }
    renderer.reset();
}

// The frame's description alone, without drawing it: the tree's walk, the drawn classes' parts
// and the culling, on a scene standing after its warm-up.
void BM_FrameBuilt(benchmark::State& state, const char* scene) {
    bench::HeadlessGame g;
    g.game->ui().setScreen(1280, 720);
    bench::SceneRun run(g, scene);
    host::FrameBuilder builder;
    host::render::RenderFrame frame;
    for (auto _ : state) {
        builder.build(*g.game, 1280, 720, frame);
        benchmark::DoNotOptimize(frame.meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
}

void BM_Level1RenderedFrame(benchmark::State& state) {
    BM_RenderedFrame(state, "Level 1");
}

// Few frames, each slow: a fixed count, repeated.
void rendered(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Iterations(300)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(BM_FrameBuilt, Level1, "Level 1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameBuilt, Bench400, "Bench 400")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameBuilt, Bench4000, "Bench 4000")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level1RenderedFrame)->Apply(rendered);
BENCHMARK_CAPTURE(BM_RenderedFrame, Level30, "Level 30")->Apply(rendered);
BENCHMARK_CAPTURE(BM_RenderedFrame, BenchEmpty, "Bench Empty")->Apply(rendered);
BENCHMARK_CAPTURE(BM_RenderedFrame, Bench40, "Bench 40")->Apply(rendered);
BENCHMARK_CAPTURE(BM_RenderedFrame, Bench400, "Bench 400")->Apply(rendered);
BENCHMARK_CAPTURE(BM_RenderedFrame, Bench4000, "Bench 4000")->Apply(rendered);

}  // namespace
