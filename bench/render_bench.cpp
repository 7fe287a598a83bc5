// A rendered frame of Level 1 offscreen at 1280x720: simulation, frame description and drawing,
// synchronised with the GPU each time; the draw calls per frame go out as a counter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/lib/frame_builder.hpp"
#include "game/register_game.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"
#include "host/core/script_registry.hpp"
#include "host/platform/asset_reader.hpp"
#include "host/platform/window.hpp"
#include "host/render/renderer.hpp"
#include "host/settings/settings_store.hpp"
#include "host/ui/ui_system.hpp"

namespace {

void BM_Level1RenderedFrame(benchmark::State& state) {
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
    host::ScriptRegistry registry;
    game::registerAll(registry);
    auto settings = host::SettingsStore::openInMemory();
    auto audio = host::audio::makeSilentAudio();
    host::HostConfig config;
    config.assets = std::string(BALLGAME_SOURCE_DIR) + "/assets";
    config.echoLog = false;
    {
        host::Host game(config, registry, *settings, *audio);
        if (!game.init(error) || !game.loadSceneNow("Level 1", error))
            return state.SkipWithError(error.c_str());
        const glm::ivec2 size = window->drawableSize();
        game.ui().setScreen(size.x, size.y);
        app::FrameBuilder builder;
        int64_t frames = 0;
        for (auto _ : state) {
            if (++frames % 3000 == 0) {
                state.PauseTiming();
                game.loadSceneNow("Level 1", error);
                state.ResumeTiming();
            }
            game.frame(1.0f / 60);
            renderer->draw(builder.build(game, size.x, size.y));
            benchmark::DoNotOptimize(renderer->readPixels(1, 1));  // waits for the GPU
            window->swap();
        }
        state.counters["draw_calls"] = renderer->lastDrawCalls();
    }
    registry.resetStatics();
    renderer.reset();
}
BENCHMARK(BM_Level1RenderedFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
