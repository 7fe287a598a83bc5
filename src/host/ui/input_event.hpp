// Input for one frame, from a window, a recording or a test: pointers in canvas units.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_UI)
#error "a header of the engine's ui layer: no layer below it may include it"
#endif

#include <string>

#include "ballgame/engine/base/math.hpp"

namespace host {

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Press,    // a finger goes down on the UI element named `name`
        Release,  // and comes up again
        Click,    // both in one frame
        Axis,     // the joystick held at (x, y) from now on, as a finger would hold it
        Back,     // Escape or the phone's back key
        Suspend,  // the app left the screen for `name`: "background", "focus" or "minimise"
        Wake,     // and came back from it
        PadAxis,  // gamepad `pointer`'s left stick at (x, y), up is +y
        PadDown,  // its south button goes down
        PadUp,    // and comes up
        PadGone,  // the gamepad was unplugged
    };
    Type type = Type::PointerDown;
    int pointer = 0;
    Vec2 position{0};  // canvas units, top-left origin
    std::string name;  // key or element name
    float x = 0, y = 0;
};

}  // namespace host
