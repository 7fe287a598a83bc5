// A steady frame takes nothing from the heap: not with the stick turning on every frame, the jump
// button pressed now and then, the coins spinning and the countdown label counting down.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/lib/input_script.hpp"
#include "counting_allocator.hpp"
#include "game/register_game.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"
#include "host/script/script_registry.hpp"
#include "host/settings/settings_store.hpp"
#include "host/ui/ui_system.hpp"

namespace allocs_test {
namespace {

const std::string kSource = BALLGAME_SOURCE_DIR;

// The game as the benchmarks play it: the game's scenes and the benchmark scenes.
class SteadyGame {
  public:
    SteadyGame()
        : settings_(host::SettingsStore::openInMemory()), audio_(host::audio::makeSilentAudio()) {
        game::registerAll(registry_);
        registry_.resetStatics();
        host::HostConfig config;
        config.assets = kSource + "/assets";
        config.extraScenes = {kSource + "/bench/scenes"};
        config.echoLog = false;
        host_ = std::make_unique<host::Host>(config, registry_, *settings_, *audio_);
        std::string error;
        if (!host_->init(error)) ADD_FAILURE() << error;
        host_->ui().setScreen(1280, 720);
        if (!input_.load(kSource + "/bench/bench_input.txt", error)) ADD_FAILURE() << error;
    }
    ~SteadyGame() {
        host_.reset();
        registry_.resetStatics();
    }
    host::Host& host() { return *host_; }

    // One frame with the input of frame `n`: the benchmark input's on the benchmark scenes, on
    // a level the stick forward, weaving from side to side.
    void frame(int64_t n, bool benchInput) {
        if (benchInput) {
            auto it = input_.events.find(n % (input_.lastFrame + 1));
            if (it != input_.events.end())
                for (const host::InputEvent& e : it->second) host_->ui().queue(e);
        } else {
            host::InputEvent stick;
            stick.type = host::InputEvent::Type::Axis;
            stick.x = 0.3f * std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(n) / 120);
            stick.y = 1;
            host_->ui().queue(stick);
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

struct SteadyCase {
    const char* scene;
    bool benchInput;
    // Frames before counting: they fill the queues and caches that then keep their room, and on
    // a level they hold its events (first touches, the finish and its save).
    int64_t warmUp;
};
void PrintTo(const SteadyCase& c, std::ostream* os) {
    *os << c.scene;
}

class SteadyFrame : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyFrame, AllocatesNothing) {
    SteadyGame g;
    std::string error;
    ASSERT_TRUE(g.host().loadSceneNow(GetParam().scene, error)) << error;
    constexpr int64_t kCounted = 300;
    const int64_t kWarmUp = GetParam().warmUp;
    int64_t n = 0;
    for (; n < kWarmUp; ++n) g.frame(n, GetParam().benchInput);
    const int loads = g.host().sceneLoads();
    std::vector<std::pair<int64_t, uint64_t>> allocating;  // frame, allocations
    allocating.reserve(kCounted);
    for (; n < kWarmUp + kCounted; ++n) {
        const uint64_t before = bench::allocationsSoFar().calls;
        g.frame(n, GetParam().benchInput);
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
INSTANTIATE_TEST_SUITE_P(Scenes, SteadyFrame,
                         ::testing::Values(SteadyCase{"Bench 40", true, 60},
                                           SteadyCase{"Bench 400", true, 60},
                                           SteadyCase{"Level 1", false, 400}),
                         [](const auto& info) {
                             std::string name = info.param.scene;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace allocs_test
