// The game's window with its GL context (3.3 core or ES 3.0), and its input events.
//
//   std::string error;
//   auto window = Window::create({.title = "Ball"}, error);   // null: error says what SDL said
//   for (const PlatformEvent& e : window->pollEvents()) ...
//   renderer.draw(frame);  window->swap();
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/platform_event.hpp"

struct SDL_Window;

namespace host::platform {

class EventTranslator;
class SdlSubsystem;

// Which OpenGL to ask for: Auto tries 3.3 core, then ES 3.0; the others ask for theirs only.
enum class GlApi { Auto, Core, Es };

struct WindowOptions {
    std::string title = "Ball";
    int width = 1280, height = 720;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool hidden = false;  // for screenshots and tests: nothing shows, drawing still works
    // In a page: the canvas's pixels per CSS pixel at most (devicePixelRatio above it is capped).
    float maxPixelRatio = 2;
    // Tests: the desktop GL window is made and then thrown away, as SDL does where only ES
    // exists, before ES is tried.
    bool discardDesktopAttempt = false;
    GlApi api = GlApi::Auto;
};

class Window {
  public:
    static std::unique_ptr<Window> create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 drawableSize() const;  // pixels, which differ from window units on high-DPI
    void swap();
    // Desktop fullscreen on and off; false when SDL refuses.
    bool toggleFullscreen();
    std::vector<PlatformEvent> pollEvents();

    bool isGles() const { return gles_; }
    const std::string& glVersion() const { return glVersion_; }  // as the driver names it

  private:
    Window() = default;

    std::unique_ptr<SdlSubsystem> video_;
    std::unique_ptr<SdlSubsystem> controllers_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    float maxPixelRatio_ = 2;
    std::string glVersion_;
    std::unique_ptr<EventTranslator> events_;
};

}  // namespace host::platform
