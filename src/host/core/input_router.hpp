// The one way in for input and the app's comings and goings: a window's or a page's events and
// an input script's lines alike are read through the binding table (input_bindings.hpp), queued,
// and handed out in the frame's input phase: keys to the keyboard, steering to the joystick,
// pointers and named presses to the UI, the back key and suspend/wake to the host.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_CORE)
#error "a header of the engine's core layer: no layer below it may include it"
#endif

#include <map>
#include <vector>

#include "ballgame/engine/base/math.hpp"
#include "host/platform/platform_event.hpp"
#include "host/ui/input_event.hpp"

namespace host {

class Host;
class Keyboard;
class UiSystem;

// What a window event asks of the window itself rather than of the game.
enum class WindowAction { None, Quit, Fullscreen };

class InputRouter {
  public:
    InputRouter(Host& host, UiSystem& ui, Keyboard& keyboard)
        : host_(host), ui_(ui), keyboard_(keyboard) {}

    // Appends what `e` means to the game, if anything, in the form an input script gives it
    // (pointers in canvas units, the pads' two stick axes as one stick), so a recording of it
    // replays the same. Quit is asked only where the game may quit.
    WindowAction translate(const platform::PlatformEvent& e, std::vector<InputEvent>& out);
    // For the next input phase, read through the binding table: a key bound to Back goes back.
    void queue(const InputEvent& e);
    // The frame's input phase: every queued event, in order. While paused only what lets go,
    // and what a pause panel needs, gets through.
    void run();
    // Lets go of every held pointer, key, stick and gamepad through the path a lifted finger
    // takes, except that no button clicks.
    void releaseAll();

  private:
    struct Pad {
        Vec2 stick{0};
        bool jump = false;
    };
    void route(const InputEvent& e);
    bool pausedDrops(const InputEvent& e) const;
    void key(const InputEvent& e);
    void steerFromKeys();
    void gamepad(const InputEvent& e);

    Host& host_;
    UiSystem& ui_;
    Keyboard& keyboard_;
    std::vector<InputEvent> queue_, running_;
    std::map<int, Pad> pads_;
    std::map<int, Vec2> windowSticks_;  // by pad: SDL reports the two axes apart
    bool keyboardDriving_ = false;
};

}  // namespace host
