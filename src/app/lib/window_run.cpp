/*
 * Runs the game in a window, one frame per call from a driver. open and start set up the input
 * script, window, session and renderer in that order, and runWindowed then hands the run to drive.
 * Each frame gathers live and scripted events, picks a time step, records both, advances the host
 * and draws. Script lookups, the recording and the screenshot all go by the same frame counter.
 * close ends the session, writes the recording and turns the outcome into the exit code.
 */
#include "app/lib/window_run.hpp"

#include <iostream>

#include "ballgame/engine/settings/settings_store.hpp"
#include "host/core/host.hpp"
#include "host/core/input_router.hpp"
#include "host/platform/browser.hpp"
#include "host/platform/replaced_file.hpp"
#include "host/render/png_file.hpp"
#include "host/render/render_scale.hpp"
#include "host/ui/ui_system.hpp"
#include "progress/quit_button.hpp"

namespace app {

namespace {
using PE = host::platform::PlatformEvent;

// Placed there from the system's font package when the build is configured.
const char* kFont = "fonts/DejaVuSans.ttf";
// The font's baked glyphs, kept beside the saved data so that later starts skip the bake.
const char* kAtlasCache = "glyph_atlas.bin";

// --render-scale for this run, else the settings store's, else full size.
double renderScaleFor(const Options& o, const host::SettingsStore& settings) {
    if (o.renderScale) return *o.renderScale;
    namespace r = host::render;
    if (!settings.hasKey(r::kRenderScaleKey)) return 1;
    const std::string stored = settings.getString(r::kRenderScaleKey, "");
    if (const auto scale = r::parseRenderScale(stored)) return *scale;
    std::cerr << "settings: " << r::kRenderScaleKey << " \"" << stored
              << "\" is not a number from 0.25 to 1; drawing at full size\n";
    return 1;
}
}  // namespace

int runWindowed(const Options& o) {
    int code = 0;
    auto run = WindowRun::open(o, code);
    if (!run) return code;
    return drive(std::move(run));
}

// start may stop half way; the run is then destroyed with whatever it had opened, and exitCode
// keeps the value start gave it.
std::unique_ptr<WindowRun> WindowRun::open(const Options& options, int& exitCode) {
    std::unique_ptr<WindowRun> run(new WindowRun(options));
    if (!run->start(exitCode)) return nullptr;
    return run;
}

bool WindowRun::start(int& exitCode) {
    std::string error;
    if (!o_.input.empty() && !input_.load(o_.input.string(), error)) {
        std::cerr << error << '\n';
        exitCode = 2;
        return false;
    }
    // Set ahead for the early returns below, so a window, session or renderer failure exits with
    // 1; success turns it into 0 at the end. A bad input script has already returned 2.
    exitCode = 1;
    screenshot_ = !o_.screenshot.empty();
    host::platform::WindowOptions wo;
    wo.title = "Ball Roll";
    wo.width = o_.width;
    wo.height = o_.height;
    wo.hidden = screenshot_;
    wo.vsync = !screenshot_;
    wo.maxPixelRatio = static_cast<float>(o_.maxPixelRatio);
    wo.discardDesktopAttempt = o_.discardDesktopGl;
    // Here a value other than core or es counts as Auto.
    wo.api = o_.gl == "core" ? host::platform::GlApi::Core
             : o_.gl == "es" ? host::platform::GlApi::Es
                             : host::platform::GlApi::Auto;
    window_ = host::platform::Window::create(wo, error);
    if (!window_) {
        std::cerr << "cannot open a window: " << error << "\n(no display? run with --headless)\n";
        return false;
    }
    std::cerr << "graphics: " << window_->glVersion() << '\n';
    if (!session_.open(o_, /*realAudio=*/!screenshot_, error)) {
        std::cerr << error << '\n';
        return false;
    }
    host::Host& host = session_.host();
    if (host::platform::browser::inPage()) host.device().setQuitAllowed(false);
    renderer_.setAtlasCache(session_.dataDir() / kAtlasCache);
    if (!renderer_.init(host.assets(), kFont, error)) {
        std::cerr << error << '\n';
        return false;
    }
    renderer_.setRenderScale(renderScaleFor(o_, host.settings()));
    // Capturing this still holds after the run is handed to drive: moving the unique_ptr leaves
    // the object at its address.
    host.device().onVibrate = [this] { haptics_.vibrate(200); };
    // The clock starts after the slow setup, so loading time is not counted in the first frame's
    // step.
    last_ = std::chrono::steady_clock::now();
    fixedDt_ = static_cast<float>(1.0 / o_.fps);
    scriptedDt_ = fixedDt_;
    commits_ = session_.settings().commits();
    exitCode = 0;
    return true;
}

FrameLoop::Step WindowRun::frame() {
    if (o_.frames && frame_ >= *o_.frames) return Step::Done;
    host::Host& host = session_.host();
    const glm::ivec2 size = window_->drawableSize();
    host.ui().setScreen(size.x, size.y);
    bool quit = false;
    events_.clear();
    for (const PE& e : window_->pollEvents()) {
        const host::WindowAction action = host.input().translate(e, events_);
        if (action == host::WindowAction::Quit) quit = true;
        if (action == host::WindowAction::Fullscreen) window_->toggleFullscreen();
    }
    // Checked before events are queued or recorded, so the frame that saw the quit is neither run
    // nor part of the recording.
    if (quit) return Step::Done;
    const int64_t f = frame_;
    if (auto it = input_.events.find(f); it != input_.events.end())
        events_.insert(events_.end(), it->second.begin(), it->second.end());
    for (const auto& e : events_) {
        host.input().queue(e);
        recorder_.event(f, e);
    }
    // Real time in a window; a fixed step when making a screenshot or replaying a script.
    const auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    dt = std::clamp(dt, 0.0005f, 0.1f);
    // A scripted step stays in force until the next entry: at 60 fps with 0.02 given for frame 10,
    // frames 0 to 9 take 1/60 s and frame 10 onwards 0.02 s.
    if (auto it = input_.frameSteps.find(f); it != input_.frameSteps.end())
        scriptedDt_ = it->second;
    if (screenshot_ || !o_.input.empty()) dt = scriptedDt_;
    recorder_.step(f, dt);
    host.frame(dt);
    // Counted before the returns below, so a frame that ran but was not drawn still moves the
    // script and the --frames limit on.
    frame_ = f + 1;
    // What this frame saved goes to the page's lasting storage now, not on a timer.
    if (const uint64_t commits = session_.settings().commits(); commits != commits_) {
        commits_ = commits;
        host::platform::browser::dataCommitted();
    }
    if (!host.device().quitAllowed()) hideQuit();
    if ((host.suspended("background") || host.suspended("minimise")) && !screenshot_)
        return host.device().quitRequested() ? Step::Done : Step::Idle;
    builder_.build(host, size.x, size.y, drawn_);
    renderer_.draw(drawn_);
    // With frames at 120 this is f = 119. The pixels are read before swap, after which the back
    // buffer's contents are undefined.
    if (screenshot_ && o_.frames && f + 1 == *o_.frames) {
        const auto pixels = renderer_.readPixels(size.x, size.y);
        if (!host::render::writePng(o_.screenshot, size.x, size.y, pixels, error_)) {
            failed_ = true;
            return Step::Done;
        }
        shot_ = true;
    }
    window_->swap();
    if (host.device().quitRequested() || !session_.writing(error_)) return Step::Done;
    return Step::Go;
}

// scene_ remembers the scene last handled, so the object search runs when the scene's name changes
// and not on each frame. A scene without the button is left as it is.
void WindowRun::hideQuit() {
    host::Host& host = session_.host();
    if (host.sceneName() == scene_) return;
    scene_ = host.sceneName();
    if (auto* button = host.findObjectOfType<game::QuitButton>()) button->entity().setActive(false);
}

int WindowRun::close() {
    if (failed_) std::cerr << error_ << '\n';
    std::string error;
    // finish stands first in the condition so that the session is closed even after a failed
    // screenshot.
    bool ok = session_.finish(error) && !failed_;
    if (!error.empty()) std::cerr << error << '\n';
    // A failed write has had its message above; this one is for a run that ended early, say after
    // 40 of 100 frames.
    if (screenshot_ && !shot_ && !failed_) {
        std::cerr << "--screenshot " << o_.screenshot.string()
                  << ": not written, the game stopped after " << frame_ << " of "
                  << o_.frames.value_or(0) << " frames\n";
        ok = false;
    }
    if (!o_.record.empty()) {
        host::platform::ReplacedFile out;
        if (!out.open(o_.record) || !out.write(recorder_.text()) || !out.commit()) {
            std::cerr << "--record " << o_.record.string()
                      << ": cannot be written: " << out.failure() << '\n';
            return 1;
        }
    }
    return ok ? 0 : 1;
}

}  // namespace app
