// The whole game, headless, as the benchmarks run it: in-memory settings, silent audio, the
// game's scenes and the benchmark scenes of bench/scenes, and scripted input on every frame.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "alloc_meter.hpp"
#include "app/lib/input_script.hpp"
#include "game/register_game.hpp"
#include "host/core/game_assembly.hpp"
#include "host/core/host.hpp"
#include "host/core/input_router.hpp"
#include "host/ui/ui_system.hpp"

namespace bench {

inline std::string sourcePath(const std::string& relative) {
    return std::string(BALLGAME_SOURCE_DIR) + "/" + relative;
}

inline host::AssemblyConfig headlessConfig() {
    host::AssemblyConfig config;
    config.classes = game::registerAll;
    config.host.assets = sourcePath("assets");
    config.host.extraScenes = {sourcePath("bench/scenes")};
    config.host.echoLog = false;
    return config;
}

struct HeadlessGame {
    HeadlessGame() : assembled(headlessConfig()), game(&assembled.host()) {
        std::string error;
        if (!assembled.start(error)) throw std::runtime_error(error);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void load(const std::string& scene) {
        std::string error;
        if (!game->loadSceneNow(scene, error)) throw std::runtime_error(error);
    }
    host::AssembledGame assembled;
    host::Host* game;
};

// The input of one frame, by its number since the scene was loaded.
class FrameInput {
  public:
    virtual ~FrameInput() = default;
    virtual void feed(host::Host& game, int64_t frame) const = 0;
};

// bench/bench_input.txt, what the whole-process runs play: the stick turns on every frame and
// the jump button is held for a moment every 1.5 s.
class BenchInput final : public FrameInput {
  public:
    BenchInput() {
        std::string error;
        if (!script_.load(sourcePath("bench/bench_input.txt"), error))
            throw std::runtime_error(error);
    }
    void feed(host::Host& game, int64_t frame) const override {
        if (const auto* events = at(frame))
            for (const host::InputEvent& e : *events) game.input().queue(e);
    }
    // The events of a frame, the input repeating after its last frame; null for none.
    const std::vector<host::InputEvent>* at(int64_t frame) const {
        auto it = script_.events.find(frame % (script_.lastFrame + 1));
        return it == script_.events.end() ? nullptr : &it->second;
    }

  private:
    app::InputScript script_;
};

// Level 1's stick: forward, weaving a little from side to side on every frame.
class WeaveForward final : public FrameInput {
  public:
    void feed(host::Host& game, int64_t frame) const override {
        host::InputEvent stick;
        stick.type = host::InputEvent::Type::Axis;
        stick.x = 0.3f * std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(frame) / 120);
        stick.y = 1;
        game.input().queue(stick);
    }
};

// What a benchmark plays on a scene: the benchmark input on the benchmark scenes, a weave
// forward on the levels.
inline std::unique_ptr<FrameInput> inputFor(const std::string& scene) {
    if (scene.rfind("Bench ", 0) == 0) return std::make_unique<BenchInput>();
    return std::make_unique<WeaveForward>();
}

// Plays a scene frame after frame at 60 fps with its input. Before the scene's 99-second
// countdown runs out (and loads another scene) the benchmark's clock stops, the scene loads
// again and runs a second untimed, so every timed frame is a steady one.
class SceneRun {
  public:
    static constexpr int64_t kWarmUp = 60;
    static constexpr int64_t kRestartAt = 95 * 60;

    SceneRun(HeadlessGame& g, std::string scene)
        : g_(g), scene_(std::move(scene)), input_(inputFor(scene_)) {
        restart();
    }

    // One timed frame; a restart stops the clock and the allocation count.
    void frame(benchmark::State& state, AllocMeter* meter = nullptr) {
        if (frame_ == kRestartAt) {
            if (meter) meter->stop();
            state.PauseTiming();
            restart();
            state.ResumeTiming();
            if (meter) meter->start();
        }
        step();
    }

  private:
    void restart() {
        g_.load(scene_);
        frame_ = 0;
        while (frame_ < kWarmUp) step();
    }
    void step() {
        input_->feed(*g_.game, frame_++);
        g_.game->frame(1.0f / 60);
    }

    HeadlessGame& g_;
    std::string scene_;
    std::unique_ptr<FrameInput> input_;
    int64_t frame_ = 0;
};

}  // namespace bench
