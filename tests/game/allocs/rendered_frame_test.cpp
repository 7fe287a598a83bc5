// A steady rendered frame (offscreen: simulation, frame description, drawing and swap) takes
// nothing from the heap on our side: no operator new, ours or the C++ libraries'. Mesa's software
// rasteriser mallocs in its own C code every draw; that is the driver's and is not counted here.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/lib/input_script.hpp"
#include "counting_allocator.hpp"
#include "game/register_game.hpp"
#include "host/core/game_assembly.hpp"
#include "host/core/host.hpp"
#include "host/core/input_router.hpp"
#include "host/platform/asset_reader.hpp"
#include "host/platform/window.hpp"
#include "host/render/frame_builder.hpp"
#include "host/render/renderer.hpp"
#include "host/ui/ui_system.hpp"

namespace game_allocs_test {
namespace {

const std::string kSourceDir = BALLGAME_SOURCE_DIR;

struct RenderedCase {
    const char* scene;
    double renderScale;
};
void PrintTo(const RenderedCase& c, std::ostream* os) {
    *os << c.scene << " at " << c.renderScale;
}

class RenderedSteadyFrame : public ::testing::TestWithParam<RenderedCase> {};

TEST_P(RenderedSteadyFrame, TakesNothingFromTheHeap) {
    std::string error;
    host::platform::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    // Small: what allocates does not grow with the pixels, and the suite runs under qemu too.
    wo.width = 480;
    wo.height = 270;
    auto window = host::platform::Window::create(wo, error);
    ASSERT_TRUE(window) << error;
    host::render::Renderer renderer;
    const auto assets = host::platform::folderAssets(kSourceDir + "/assets");
    ASSERT_TRUE(renderer.init(*assets, "fonts/DejaVuSans.ttf", error)) << error;
    ASSERT_TRUE(renderer.setRenderScale(GetParam().renderScale));
    {
        const glm::ivec2 size = window->drawableSize();
        host::AssemblyConfig config;
        config.classes = game::registerAll;
        config.host.assets = kSourceDir + "/assets";
        config.host.extraScenes = {kSourceDir + "/bench/scenes"};
        config.host.echoLog = false;
        config.screenWidth = size.x;
        config.screenHeight = size.y;
        host::AssembledGame assembled(std::move(config));
        ASSERT_TRUE(assembled.start(error)) << error;
        host::Host* game = &assembled.host();
        app::InputScript input;
        ASSERT_TRUE(input.load(kSourceDir + "/bench/bench_input.txt", error)) << error;
        ASSERT_TRUE(game->loadSceneNow(GetParam().scene, error)) << error;

        host::FrameBuilder builder;
        host::render::RenderFrame frame;
        auto play = [&](int64_t n) {
            if (auto it = input.events.find(n); it != input.events.end())
                for (const host::InputEvent& e : it->second) game->input().queue(e);
            game->frame(1.0f / 60);
            builder.build(*game, size.x, size.y, frame);
            renderer.draw(frame);
            window->swap();
        };
        // The first frames compile the driver's shader variants and fill the lists' room.
        // 150 counted frames hold two presses and releases of the jump button.
        constexpr int64_t kWarmUp = 60, kCounted = 150;
        int64_t n = 0;
        for (; n < kWarmUp; ++n) play(n);
        std::vector<std::pair<int64_t, uint64_t>> allocating;  // frame, operator new calls
        allocating.reserve(kCounted);
        for (; n < kWarmUp + kCounted; ++n) {
            const uint64_t before = bench::allocationsSoFar().newCalls;
            play(n);
            if (const uint64_t made = bench::allocationsSoFar().newCalls - before)
                allocating.emplace_back(n, made);
        }
        std::string frames;
        for (const auto& [f, made] : allocating)
            frames += " " + std::to_string(f) + ":" + std::to_string(made);
        EXPECT_TRUE(allocating.empty()) << "frames that allocated (frame:count):" << frames;
        EXPECT_GT(renderer.lastMeshesDrawn(), 10) << "the scene was not drawn";
    }
}

// Bench 400 draws its coins in one large batch; at half scale the scene goes through the
// offscreen target.
INSTANTIATE_TEST_SUITE_P(Scenes, RenderedSteadyFrame,
                         ::testing::Values(RenderedCase{"Bench 40", 1.0},
                                           RenderedCase{"Bench 400", 1.0},
                                           RenderedCase{"Bench 400", 0.5}),
                         [](const auto& info) {
                             std::string name = info.param.scene;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name + (info.param.renderScale < 1 ? "_Half" : "");
                         });

}  // namespace
}  // namespace game_allocs_test
