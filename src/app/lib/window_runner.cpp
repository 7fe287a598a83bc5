/*
 * Plays the game in a window from start to exit inside one function, with everything the run needs
 * held as locals. After setup, a loop turns window events and scripted events into one list, feeds
 * it to the UI and the recorder, advances the host by a real or scripted step and draws. The loop
 * ends at the frame limit, on a quit or when the session can no longer write. Then the session is
 * finished, the recording is written and the exit code is worked out.
 */
#include <chrono>
#include <iostream>
#include <thread>

#include "app/lib/game_session.hpp"
#include "app/lib/input_script.hpp"
#include "app/lib/platform_input.hpp"
#include "host/core/host.hpp"
#include "host/platform/haptics.hpp"
#include "host/platform/replaced_file.hpp"
#include "host/platform/window.hpp"
#include "host/render/frame_builder.hpp"
#include "host/render/png_file.hpp"
#include "host/render/render_scale.hpp"
#include "host/render/renderer.hpp"
#include "host/settings/settings_store.hpp"
#include "host/ui/ui_system.hpp"

namespace app {

namespace {
using PE = host::platform::PlatformEvent;
using IE = host::InputEvent;

// Placed there from the system's font package when the build is configured.
const char* kFont = "fonts/DejaVuSans.ttf";

// --render-scale for this run, else the settings store's, else full size.
double renderScaleFor(const Options& o, const host::SettingsStore& settings) {
    if (o.renderScale) return *o.renderScale;
    namespace r = host::render;
    // A missing key is an ordinary case and gives 1 silently; the message below is for a stored
    // value that does not parse.
    if (!settings.hasKey(r::kRenderScaleKey)) return 1;
    const std::string stored = settings.getString(r::kRenderScaleKey, "");
    if (const auto scale = r::parseRenderScale(stored)) return *scale;
    std::cerr << "settings: " << r::kRenderScaleKey << " \"" << stored
              << "\" is not a number from 0.25 to 1; drawing at full size\n";
    return 1;
}

}  // namespace

int runWindowed(const Options& o) {
    InputScript input;
    std::string error;
    if (!o.input.empty() && !input.load(o.input.string(), error)) {
        std::cerr << error << '\n';
        return 2;
    }
    const bool screenshot = !o.screenshot.empty();
    host::platform::WindowOptions wo;
    wo.title = "Ball Roll";
    wo.width = o.width;
    wo.height = o.height;
    // A screenshot run goes by scripted steps, so it needs neither a visible window nor the
    // display's pace.
    wo.hidden = screenshot;
    wo.vsync = !screenshot;
    wo.api = o.gl == "core" ? host::platform::GlApi::Core
             : o.gl == "es" ? host::platform::GlApi::Es
                            : host::platform::GlApi::Auto;
    auto window = host::platform::Window::create(wo, error);
    if (!window) {
        std::cerr << "cannot open a window: " << error << "\n(no display? run with --headless)\n";
        return 1;
    }
    std::cerr << "graphics: " << window->glVersion() << '\n';
    GameSession session;
    if (!session.open(o, /*realAudio=*/!screenshot, error)) {
        std::cerr << error << '\n';
        return 1;
    }
    host::Host& host = session.host();
    host::render::Renderer renderer;
    if (!renderer.init(host.assets(), kFont, error)) {
        std::cerr << error << '\n';
        return 1;
    }
    renderer.setRenderScale(renderScaleFor(o, host.settings()));
    host::platform::Haptics haptics;
    host.device().onVibrate = [&haptics] { haptics.vibrate(200); };
    InputRecorder recorder;
    host::FrameBuilder builder;
    host::render::RenderFrame drawn;  // kept, so its lists keep their room from frame to frame
    // Lives outside the loop because it keeps the gamepad sticks' positions: one axis may arrive
    // in one frame and the other in a later one.
    PlatformInput platformInput;
    auto last = std::chrono::steady_clock::now();
    const float fixedDt = static_cast<float>(1.0 / o.fps);
    float scriptedDt = fixedDt;
    bool shot = false;
    int64_t ran = 0;
    // Without --frames the loop has no limit and ends through one of the breaks.
    for (int64_t f = 0; !o.frames || f < *o.frames; ++f) {
        const glm::ivec2 size = window->drawableSize();
        host.ui().setScreen(size.x, size.y);
        bool quit = false;
        std::vector<IE> events;
        for (const PE& e : window->pollEvents()) {
            if (e.type == PE::Type::Quit) quit = true;
            // Key repeats are skipped, or holding F11 would flip the window back and forth.
            if (e.type == PE::Type::KeyDown && e.key == "F11" && !e.repeat)
                window->toggleFullscreen();
            platformInput.translate(e, host.ui(), events);
        }
        if (quit) break;
        if (auto it = input.events.find(f); it != input.events.end())
            events.insert(events.end(), it->second.begin(), it->second.end());
        // Live and scripted events are both recorded, live ones first, in the order the UI
        // receives them.
        for (const auto& e : events) {
            host.ui().queue(e);
            recorder.event(f, e);
        }
        // Real time in a window; a fixed step when making a screenshot or replaying a script.
        const auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A two-second stall advances the game by 0.1 s, and two passes in quick succession still
        // by 0.0005 s.
        dt = std::clamp(dt, 0.0005f, 0.1f);
        if (auto it = input.frameSteps.find(f); it != input.frameSteps.end())
            scriptedDt = it->second;
        if (screenshot || !o.input.empty()) dt = scriptedDt;
        recorder.step(f, dt);
        host.frame(dt);
        // A count, not an index: it stays right after a break, when f has not moved on. Leaving at
        // f = 39 after the host ran gives 40.
        ran = f + 1;
        if ((host.suspended("background") || host.suspended("minimise")) && !screenshot) {
            // Nothing to show off screen (on a phone the GL surface may be gone): wait quietly.
            if (host.device().quitRequested()) break;
            // This path skips swap and with it the wait for vsync, so without the sleep the loop
            // would spin at full speed.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The pass still counts: f goes up, so time off screen uses up --frames.
            continue;
        }
        builder.build(host, size.x, size.y, drawn);
        renderer.draw(drawn);
        if (screenshot && o.frames && f + 1 == *o.frames) {
            const auto pixels = renderer.readPixels(size.x, size.y);
            if (!host::render::writePng(o.screenshot, size.x, size.y, pixels, error)) {
                std::cerr << error << '\n';
                return 1;
            }
            shot = true;
        }
        window->swap();
        if (host.device().quitRequested() || !session.writing(error)) break;
    }
    bool ok = session.finish(error);
    if (!ok) std::cerr << error << '\n';
    if (screenshot && !shot) {
        std::cerr << "--screenshot " << o.screenshot.string()
                  << ": not written, the game stopped after " << ran << " of "
                  << o.frames.value_or(0) << " frames\n";
        ok = false;
    }
    if (!o.record.empty()) {
        host::platform::ReplacedFile out;
        // The chain stops at the first step that fails, and commit is reached once all the text
        // has been written.
        if (!out.open(o.record) || !out.write(recorder.text()) || !out.commit()) {
            std::cerr << "--record " << o.record.string()
                      << ": cannot be written: " << out.failure() << '\n';
            return 1;
        }
    }
    return ok ? 0 : 1;
}

}  // namespace app
