// The window's own behaviour beyond drawing: events and haptics on a machine without devices.
#include <SDL.h>
#include <gtest/gtest.h>

#include "host/platform/haptics.hpp"
#include "host/platform/window.hpp"
#include "host/render/render_test_support.hpp"

namespace host_platform_test {

using namespace host;
using namespace host::platform;

namespace {

// Opens a hidden window through SDL and checks that queued SDL events come back translated and in
// order, then that a window which cannot be made gives null and a telling error, and last that
// haptics refuse when there is nothing to play. The first test empties the queue before pushing
// its own events, so that their positions are known. SDL's video state is shared by the whole
// process, so the tests depend on each window shutting it down again.
TEST(Window, DeliversQueuedEventsTranslated) {
    WindowOptions options;
    options.width = 160;
    options.height = 90;
    options.hidden = true;
    std::string error;
    const auto window =
        host_render_test::withoutLeakTracking([&] { return Window::create(options, error); });
    ASSERT_NE(window, nullptr) << "cannot open the offscreen window: " << error;
    window->pollEvents();  // start-up noise
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    const auto events = window->pollEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, PlatformEvent::Type::KeyDown);
    EXPECT_EQ(events[0].key, "Escape");
    EXPECT_EQ(events[1].type, PlatformEvent::Type::Quit);
}

TEST(Window, WithoutADisplayTheErrorSaysWhatSdlSaid) {
    // SDL reads the driver hint when video starts, so with video already running the made-up
    // driver would have no effect.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video must start fresh for this test";
    // Over the environment's choice, for this test only.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-display", SDL_HINT_OVERRIDE);
    std::string error;
    const auto window = Window::create(WindowOptions{}, error);
    // Put back before the checks, so that later tests in this process get their usual driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("cannot start SDL video: "), std::string::npos) << error;
    EXPECT_NE(error.find("no-such-display"), std::string::npos) << error;
}

TEST(Window, RefusesAnEmptySize) {
    WindowOptions options;
    options.width = 0;
    std::string error;
    EXPECT_EQ(Window::create(options, error), nullptr);
    // Only the width was set; 720 is the default height. The message gives both.
    EXPECT_NE(error.find("0x720"), std::string::npos) << error;
}

TEST(Haptics, WithoutADeviceVibrateSaysNo) {
    Haptics haptics;
    // A duration of zero or less is refused with or without a device, so these two checks need no
    // condition.
    EXPECT_FALSE(haptics.vibrate(0));
    EXPECT_FALSE(haptics.vibrate(-5));
    // CI machines have no rumble device; where one is plugged in this may rumble.
    if (SDL_NumJoysticks() == 0 && SDL_NumHaptics() <= 0) {
        EXPECT_FALSE(haptics.vibrate(100));
    }
}

}  // namespace
}  // namespace host_platform_test
