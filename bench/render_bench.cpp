// A rendered frame offscreen at 1280x720: simulation, frame description and drawing,
// synchronised with the GPU each time; the draw calls per frame go out as a counter. The CPU
// time is the whole process's, so on Mesa's software rasteriser it holds the drawing threads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "headless_game.hpp"
#include "host/platform/asset_reader.hpp"
#include "host/platform/window.hpp"
#include "host/render/frame_builder.hpp"
#include "host/render/renderer.hpp"

namespace {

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
        for (auto _ : state) {
            run.frame(state);
            renderer->draw(builder.build(*g.game, size.x, size.y));
            benchmark::DoNotOptimize(renderer->readPixels(1, 1));  // waits for the GPU
            window->swap();
        }
        state.counters["draw_calls"] = renderer->lastDrawCalls();
    }
    renderer.reset();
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

BENCHMARK(BM_Level1RenderedFrame)->Apply(rendered);
BENCHMARK_CAPTURE(BM_RenderedFrame, Level30, "Level 30")->Apply(rendered);
BENCHMARK_CAPTURE(BM_RenderedFrame, Bench40, "Bench 40")->Apply(rendered);
BENCHMARK_CAPTURE(BM_RenderedFrame, Bench4000, "Bench 4000")->Apply(rendered);

}  // namespace
