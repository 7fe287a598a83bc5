// A game in a window (or a page's canvas): the window, the session, the renderer and the frame's
// input, owned by one object that the frame driver calls once a frame.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/lib/frame_loop.hpp"
#include "app/lib/game_session.hpp"
#include "app/lib/input_script.hpp"
#include "app/lib/options.hpp"
#include "host/platform/haptics.hpp"
#include "host/platform/window.hpp"
#include "host/render/frame_builder.hpp"
#include "host/render/renderer.hpp"

namespace app {

class WindowRun final : public FrameLoop {
  public:
    // Null, with the exit code and a message on stderr, when the run cannot start.
    static std::unique_ptr<WindowRun> open(const Options& options, int& exitCode);
    Step frame() override;
    int close() override;

  private:
    explicit WindowRun(const Options& options) : o_(options) {}
    bool start(int& exitCode);
    // Where there is nowhere to quit to (a page), the menu's Quit button is not shown.
    void hideQuit();

    Options o_;
    InputScript input_;
    std::unique_ptr<host::platform::Window> window_;
    GameSession session_;
    host::render::Renderer renderer_;
    host::platform::Haptics haptics_;
    InputRecorder recorder_;
    host::FrameBuilder builder_;
    host::render::RenderFrame drawn_;  // kept, so its lists keep their room from frame to frame
    std::vector<host::InputEvent> events_;
    std::chrono::steady_clock::time_point last_;
    float fixedDt_ = 1.0f / 60;
    float scriptedDt_ = 1.0f / 60;
    bool screenshot_ = false;
    bool shot_ = false;
    bool failed_ = false;
    int64_t frame_ = 0;
    uint64_t commits_ = 0;
    std::string scene_;
    std::string error_;
};

}  // namespace app
