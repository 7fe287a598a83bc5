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
#include "host/core/game_assembly.hpp"
#include "host/core/host.hpp"
#include "host/core/input_router.hpp"
#include "host/ui/ui_system.hpp"

namespace game_allocs_test {

// The benchmark input (the stick turning every frame, a jump every 1.5 s), or the stick
// forward, weaving from side to side.
enum class Steer { benchInput, weave };

class BenchGame {
  public:
    BenchGame() : game_(config()) {
        std::string error;
        if (!game_.start(error)) ADD_FAILURE() << error;
        host_ = &game_.host();
        if (!input_.load(std::string(BALLGAME_SOURCE_DIR) + "/bench/bench_input.txt", error))
            ADD_FAILURE() << error;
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
    static host::AssemblyConfig config() {
        const std::string source = BALLGAME_SOURCE_DIR;
        host::AssemblyConfig c;
        c.classes = game::registerAll;
        c.host.assets = source + "/assets";
        c.host.extraScenes = {source + "/bench/scenes", source + "/tests/game/allocs"};
        c.host.echoLog = false;
        return c;
    }

    host::AssembledGame game_;
    host::Host* host_ = nullptr;
    app::InputScript input_;
};

}  // namespace game_allocs_test
