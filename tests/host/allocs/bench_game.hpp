// The game as the benchmarks play it, for counting the heap: the game's scenes, the benchmark
// scenes and this folder's, silent, in memory, fed the benchmark input or a weaving stick.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "app/lib/input_script.hpp"
#include "game/register_game.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"
#include "host/core/input_router.hpp"
#include "ballgame/engine/script/script_registry.hpp"
#include "ballgame/engine/settings/settings_store.hpp"
#include "host/ui/ui_system.hpp"

namespace allocs_support {

// The benchmark input (the stick turning every frame, a jump every 1.5 s), or the stick
// forward, weaving from side to side.
enum class Steer { benchInput, weave };

class BenchGame {
  public:
    BenchGame()
        : settings_(host::SettingsStore::openInMemory()), audio_(host::audio::makeSilentAudio()) {
        const std::string source = BALLGAME_SOURCE_DIR;
        game::registerAll(registry_);
        registry_.resetStatics();
        host::HostConfig config;
        config.assets = source + "/assets";
        config.extraScenes = {source + "/bench/scenes", source + "/tests/host/allocs"};
        config.echoLog = false;
        host_ = std::make_unique<host::Host>(config, registry_, *settings_, *audio_);
        std::string error;
        if (!host_->init(error)) ADD_FAILURE() << error;
        host_->ui().setScreen(1280, 720);
        if (!input_.load(source + "/bench/bench_input.txt", error)) ADD_FAILURE() << error;
    }
    ~BenchGame() {
        host_.reset();
        registry_.resetStatics();
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    host::Host& host() { return *host_; }

    // One frame with the input of frame `n`.
    void frame(int64_t n, Steer steer) {
        if (steer == Steer::benchInput) {
            auto it = input_.events.find(n % (input_.lastFrame + 1));
            if (it != input_.events.end())
                for (const host::InputEvent& e : it->second) host_->input().queue(e);
        } else {
            host::InputEvent stick;
            stick.type = host::InputEvent::Type::Axis;
            stick.x = 0.3f * std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(n) / 120);
            stick.y = 1;
            host_->input().queue(stick);
        }
        host_->frame(1.0f / 60);
    }

  private:
    host::ScriptRegistry registry_;
    std::unique_ptr<host::SettingsStore> settings_;
    std::unique_ptr<host::audio::AudioDevice> audio_;
    std::unique_ptr<host::Host> host_;
    app::InputScript input_;
};

}  // namespace allocs_support
