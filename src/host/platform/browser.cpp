/*
 * Talks to the web page through Emscripten's HTML5 calls and inline JavaScript, or, without
 * Emscripten, answers with fixed values that mean there is no page.
 */
#include "host/platform/browser.hpp"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace host::platform::browser {

#ifdef __EMSCRIPTEN__

namespace {
constexpr const char* kCanvas = "#canvas";
}

bool inPage() {
    return EM_ASM_INT({ return typeof window == 'object' && typeof document == 'object'; }) != 0;
}

glm::ivec2 fitCanvas(float maxPixelRatio) {
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS)
        return {0, 0};
    // The cap bounds the pixel count on dense screens: a 400x300 CSS box at ratio 3 with a cap of
    // 2 gives 800x600.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), double(maxPixelRatio));
    // At least one pixel each way, so a collapsed canvas is not mistaken for the {0, 0} of a
    // failed query.
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    int now_w = 0, now_h = 0;
    emscripten_get_canvas_element_size(kCanvas, &now_w, &now_h);
    // Setting a canvas's size clears it even when the size is the same, so it is set only on a
    // change.
    if (now_w != w || now_h != h) emscripten_set_canvas_element_size(kCanvas, w, h);
    return {w, h};
}

void dataCommitted() {
    // The page may leave this hook undefined; the typeof test then makes the call do nothing.
    EM_ASM({
        if (typeof Module.ballgameDataCommitted == 'function') Module.ballgameDataCommitted();
    });
}

bool toggleFullscreen() {
    EmscriptenFullscreenChangeEvent status{};
    if (emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
        status.isFullscreen)
        return emscripten_exit_fullscreen() == EMSCRIPTEN_RESULT_SUCCESS;
    EmscriptenFullscreenStrategy s{};
    s.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_DEFAULT;
    // Leaves the backing store's size alone, so fitCanvas stays the one place here that sets it.
    s.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
    s.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
    // Deferred until a key or click handler runs: browsers allow fullscreen only from one.
    const EMSCRIPTEN_RESULT r = emscripten_request_fullscreen_strategy(kCanvas, EM_TRUE, &s);
    return r == EMSCRIPTEN_RESULT_SUCCESS || r == EMSCRIPTEN_RESULT_DEFERRED;
}

#else

bool inPage() {
    return false;
}
glm::ivec2 fitCanvas(float) {
    return {0, 0};
}
void dataCommitted() {}
bool toggleFullscreen() {
    return false;
}

#endif

}  // namespace host::platform::browser
