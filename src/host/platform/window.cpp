#include "host/platform/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include "host/platform/browser.hpp"
#include "host/platform/event_translator.hpp"
#include "host/platform/sdl_subsystem.hpp"

namespace host::platform {

namespace {

// After tryContext both handles are set or both are null, so callers need to test only the
// context.
struct Attempt {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Attempt tryContext(const WindowOptions& o, bool gles, std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    Attempt a;
    // The pixel format is picked with the window, so each API gets a window of its own.
    a.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width, o.height, flags);
    if (!a.window) {
        error = SDL_GetError();
        return a;
    }
    a.context = SDL_GL_CreateContext(a.window);
    if (a.context && !gles && o.discardDesktopAttempt) {
        // The window had the focus, as a shown one has on a desktop or a phone: destroying it
        // leaves its focus-lost event queued (SDL's offscreen driver gives no focus, so it is
        // queued here as a display would).
        SDL_Event lost{};
        lost.type = SDL_WINDOWEVENT;
        lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        lost.window.windowID = SDL_GetWindowID(a.window);
        SDL_PushEvent(&lost);
        SDL_GL_DeleteContext(a.context);
        a.context = nullptr;
        SDL_SetError("the desktop attempt is discarded");
    }
    if (!a.context) {
        error = SDL_GetError();
        SDL_DestroyWindow(a.window);
        a.window = nullptr;
    }
    return a;
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "window size " + std::to_string(options.width) + "x" +
                std::to_string(options.height) + " is not positive";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!w->video_->ok()) {
        error = "cannot start SDL video: " + w->video_->error();
        return nullptr;
    }
    // Without a display SDL falls back to a driver that shows nothing: a window nobody sees,
    // running flat out. Only a hidden window (a screenshot) or one asked for by name may use it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !options.hidden &&
        !(asked && std::string(asked).find(driver) != std::string::npos)) {
        error = "no display to show a window on (SDL found only its \"" + driver + "\" driver)";
        return nullptr;
    }
    // Without controller support the game still runs on touch, mouse and keys.
    w->controllers_ = std::make_unique<SdlSubsystem>(SDL_INIT_GAMECONTROLLER);

    // A phone holds the game sideways.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    std::string desktopError, esError;
    Attempt a;
    if (options.api != GlApi::Es) a = tryContext(options, false, desktopError);
    w->gles_ = !a.context;
    if (!a.context && options.api != GlApi::Core) a = tryContext(options, true, esError);
    if (!a.context) {
        if (options.api == GlApi::Core)
            error = "cannot create a window with OpenGL 3.3 core (" + desktopError + ")";
        else if (options.api == GlApi::Es)
            error = "cannot create a window with OpenGL ES 3.0 (" + esError + ")";
        else
            error = "cannot create a window with OpenGL 3.3 core (" + desktopError +
                    ") or OpenGL ES 3.0 (" + esError + ")";
        return nullptr;
    }
    w->window_ = a.window;
    w->maxPixelRatio_ = options.maxPixelRatio;
    w->context_ = a.context;
    if (SDL_GL_MakeCurrent(w->window_, w->context_) != 0) {
        error = std::string("cannot make the GL context current: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);  // some drivers refuse; not worth failing
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->glVersion_ = version ? version : "";
    w->events_ = std::make_unique<EventTranslator>(browser::inPage());
    return w;
}

// Members are destroyed after this body, so video_ still holds SDL's video while the context and
// then its window go.
Window::~Window() {
    // Controllers close before their subsystem stops.
    events_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::drawableSize() const {
    // A page's canvas is sized by us, at a capped scale, not by SDL.
    if (const glm::ivec2 canvas = browser::fitCanvas(maxPixelRatio_); canvas.x > 0) return canvas;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

bool Window::toggleFullscreen() {
    if (browser::inPage()) return browser::toggleFullscreen();
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

std::vector<PlatformEvent> Window::pollEvents() {
    std::vector<PlatformEvent> out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const glm::ivec2 drawable = drawableSize();
        const WindowMetrics metrics{
            {static_cast<float>(ww), static_cast<float>(wh)},
            {static_cast<float>(drawable.x), static_cast<float>(drawable.y)},
            SDL_GetWindowID(window_)};
        if (auto e = events_->translate(event, metrics)) out.push_back(std::move(*e));
    }
    return out;
}

}  // namespace host::platform
