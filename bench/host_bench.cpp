// Host costs on the real Level 1: one headless frame with the stick held, and a scene load.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/register_game.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"
#include "host/core/script_registry.hpp"
#include "host/settings/settings_store.hpp"
#include "host/ui/ui_system.hpp"

namespace {

// The whole game, headless, with in-memory settings and silent audio.
struct HeadlessGame {
    HeadlessGame()
        : settings(host::SettingsStore::openInMemory()), audio(host::audio::makeSilentAudio()) {
        game::registerAll(registry);
        registry.resetStatics();
        host::HostConfig config;
        config.assets = std::string(BALLGAME_SOURCE_DIR) + "/assets";
        config.echoLog = false;
        game = std::make_unique<host::Host>(config, registry, *settings, *audio);
        std::string error;
        if (!game->init(error)) throw std::runtime_error(error);
        game->ui().setScreen(1280, 720);
    }
    ~HeadlessGame() {
        game.reset();
        registry.resetStatics();
    }
    void load(const std::string& scene) {
        std::string error;
        if (!game->loadSceneNow(scene, error)) throw std::runtime_error(error);
    }
    host::ScriptRegistry registry;
    std::unique_ptr<host::SettingsStore> settings;
    std::unique_ptr<host::audio::AudioDevice> audio;
    std::unique_ptr<host::Host> game;
};

void BM_Level1Frame(benchmark::State& state) {
    HeadlessGame g;
    g.load("Level 1");
    host::InputEvent stick;
    stick.type = host::InputEvent::Type::Axis;
    stick.x = 0.3f;
    stick.y = 1;
    g.game->ui().queue(stick);
    int64_t n = 0;
    for (auto _ : state) {
        // Restart before the level's countdown runs out and moves on to another scene.
        if (++n % 3000 == 0) {
            state.PauseTiming();
            g.load("Level 1");
            g.game->ui().queue(stick);
            state.ResumeTiming();
        }
        g.game->frame(1.0f / 60);
    }
}
BENCHMARK(BM_Level1Frame);

void BM_Level1Load(benchmark::State& state) {
    HeadlessGame g;
    g.load("Level 1");  // the parsed scene is cached from here on, as in a game
    for (auto _ : state) {
        std::string error;
        if (!g.game->loadSceneNow("Level 1", error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_Level1Load);

}  // namespace

BENCHMARK_MAIN();
