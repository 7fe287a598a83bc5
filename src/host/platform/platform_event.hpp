// Input and window events, translated from SDL so the rest of the host never sees SDL.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <string>

namespace host::platform {

struct PlatformEvent {
    enum class Type {
        Quit,
        Resized,  // x, y: the new drawable size
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        GamepadAxis,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadRemoved,  // pointer: the pad that went away
        Background,      // the app goes to the background (a phone's home button, a call)
        Foreground,      // and comes back
        FocusLost,       // the window stops getting input
        FocusGained,
        Minimised,
        Restored
    };
    Type type = Type::Quit;
    // Pointers: 0 the mouse's left button, 1.. touch fingers (small ints, reused once a finger
    // lifts). Gamepads: which pad, 0.. in the order they were connected.
    int pointer = 0;
    float x = 0, y = 0;  // drawable pixels, top-left origin
    // "Left", "Right", "Up", "Down", "W", "A", "S", "D", "Space", "Escape", "F11", "Return",
    // "Back" (a phone's back key); other keys by SDL's key name without blanks ("LeftShift"), or
    // "Key" and the key code.
    std::string key;
    // Gamepad axes: 0 left x, 1 left y (down is +), 2 right x, 3 right y, 4 and 5 the triggers;
    // value in -1..1 (triggers 0..1) with a small dead zone.
    int axis = 0;
    float value = 0;
    bool repeat = false;  // a key held down
    // Gamepad buttons by position: 0 south, 1 east, 2 west, 3 north, then SDL's order (back,
    // guide, start, sticks, shoulders, d-pad up, down, left, right, ...).
    int button = 0;
};

}  // namespace host::platform
