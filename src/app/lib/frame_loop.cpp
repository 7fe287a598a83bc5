#include "app/lib/frame_loop.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "host/platform/browser.hpp"

namespace app {

namespace {

int driveWhile(FrameLoop& loop) {
    for (;;) {
        const FrameLoop::Step step = loop.frame();
        if (step == FrameLoop::Step::Done) break;
        // Off screen nothing is drawn (on a phone the GL surface may be gone): wait quietly.
        if (step == FrameLoop::Step::Idle)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return loop.close();
}

#ifdef __EMSCRIPTEN__
void browserFrame(void* arg) {
    auto* loop = static_cast<FrameLoop*>(arg);
    if (loop->frame() != FrameLoop::Step::Done) return;
    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
    const int code = loop->close();
    delete loop;
    emscripten_force_exit(code);
}

// A hidden tab gets no animation frames: the frame that hears of it (and pauses the game and its
// sound) runs at once. SDL's own handler, registered first, has queued the event by then.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void* arg) {
    if (e->hidden) browserFrame(arg);
    return EM_FALSE;
}
#endif

}  // namespace

int drive(std::unique_ptr<FrameLoop> loop) {
#ifdef __EMSCRIPTEN__
    if (host::platform::browser::inPage()) {
        // Frames at the browser's pace; the loop is freed by its last frame. Nothing on main's
        // stack may be needed after this call: the browser unwinds it.
        FrameLoop* owned = loop.release();
        emscripten_set_visibilitychange_callback(owned, false, visibilityChanged);
        emscripten_set_main_loop_arg(browserFrame, owned, 0, true);
        return 0;
    }
#endif
    return driveWhile(*loop);
}

}  // namespace app
