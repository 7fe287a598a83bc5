// A long steady run takes nothing from the heap either: what fills up only every few dozen frames
// (a cache growing, a list past its room, a label's text getting longer) shows only over thousands
// of frames, so these runs count every frame but the first few of a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "app/lib/input_script.hpp"
#include "counting_allocator.hpp"
#include "game/register_game.hpp"
#include "host/audio/audio_device.hpp"
#include "host/core/host.hpp"
#include "host/script/script_registry.hpp"
#include "host/settings/settings_store.hpp"
#include "host/ui/ui_system.hpp"

namespace allocs_long_test {
namespace {

const std::string kSourceDir = BALLGAME_SOURCE_DIR;

// How a long run steers: the benchmark input (the stick turning every frame, a jump every
// 1.5 s), or the stick forward, weaving from side to side.
enum class Steer { benchInput, weave };

class LongRunGame {
  public:
    LongRunGame()
        : settings_(host::SettingsStore::openInMemory()), audio_(host::audio::makeSilentAudio()) {
        game::registerAll(registry_);
        registry_.resetStatics();
        host::HostConfig config;
        config.assets = kSourceDir + "/assets";
        config.extraScenes = {kSourceDir + "/bench/scenes", kSourceDir + "/tests/host/allocs"};
        config.echoLog = false;
        host_ = std::make_unique<host::Host>(config, registry_, *settings_, *audio_);
        std::string error;
        if (!host_->init(error)) ADD_FAILURE() << error;
        host_->ui().setScreen(1280, 720);
        if (!input_.load(kSourceDir + "/bench/bench_input.txt", error)) ADD_FAILURE() << error;
    }
    ~LongRunGame() {
        host_.reset();
        registry_.resetStatics();
    }
    LongRunGame(const LongRunGame&) = delete;
    LongRunGame& operator=(const LongRunGame&) = delete;

    host::Host& host() { return *host_; }

    void frame(int64_t n, Steer steer) {
        if (steer == Steer::benchInput) {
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

struct LongRunCase {
    const char* scene;
    Steer steer;
    // Frames before counting: the first of each kind of event fills the lists and Bullet's
    // pools to the room that a run then keeps.
    int64_t warmUp;
    // The last frame counted: the countdown runs out at frame 5940.
    int64_t last;
};
void PrintTo(const LongRunCase& c, std::ostream* os) {
    *os << c.scene;
}

class LongRun : public ::testing::TestWithParam<LongRunCase> {};

TEST_P(LongRun, AllocatesNothing) {
    const LongRunCase& c = GetParam();
    LongRunGame g;
    std::string error;
    ASSERT_TRUE(g.host().loadSceneNow(c.scene, error)) << error;
    int64_t n = 0;
    for (; n < c.warmUp; ++n) g.frame(n, c.steer);
    const int loads = g.host().sceneLoads();
    std::vector<std::pair<int64_t, uint64_t>> allocating;  // frame, allocations
    allocating.reserve(static_cast<size_t>(c.last - c.warmUp + 1));
    for (; n <= c.last; ++n) {
        const uint64_t before = bench::allocationsSoFar().calls;
        g.frame(n, c.steer);
        if (const uint64_t made = bench::allocationsSoFar().calls - before)
            allocating.emplace_back(n, made);
    }
    std::string frames;
    for (const auto& [frame, made] : allocating)
        frames += " " + std::to_string(frame) + ":" + std::to_string(made);
    EXPECT_TRUE(allocating.empty())
        << allocating.size() << " frames allocated (frame:count):" << frames;
    EXPECT_EQ(g.host().sceneLoads(), loads);
    EXPECT_EQ(g.host().sceneName(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LongRun,
                         ::testing::Values(
                             // The benchmark layout under the benchmark input: no event at all.
                             LongRunCase{"Bench 400", Steer::benchInput, 60, 5900},
                             // A coin every 50 frames or so, a pit at frame ~1500 (warm-up) and
                             // another at ~3200, and the countdown going from two digits to one.
                             LongRunCase{"Allocs Long Track", Steer::weave, 1600, 5900}),
                         [](const auto& info) {
                             std::string name = info.param.scene;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace allocs_long_test
