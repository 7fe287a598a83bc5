/*
 * Translates window-system events into the game's input events, appending at most one for each.
 * Most translations depend on the event alone. Sticks are the exception: sticks_ remembers each
 * pad's position between calls, so one PlatformInput has to see all events of a pad in order.
 */
#include "app/lib/platform_input.hpp"

#include "host/ui/ui_system.hpp"

namespace app {

void PlatformInput::translate(const host::platform::PlatformEvent& e, const host::UiSystem& ui,
                              std::vector<host::InputEvent>& out) {
    using PE = host::platform::PlatformEvent;
    using IE = host::InputEvent;
    IE i;
    // Suspend and Wake carry the same cause for each pair, so a return from "focus" can be told
    // from a return from "background".
    auto lifecycle = [&](IE::Type type, const char* cause) {
        i.type = type;
        i.name = cause;
        out.push_back(i);
    };
    switch (e.type) {
        case PE::Type::PointerDown:
        case PE::Type::PointerMove:
        case PE::Type::PointerUp:
            i.type = e.type == PE::Type::PointerDown   ? IE::Type::PointerDown
                     : e.type == PE::Type::PointerMove ? IE::Type::PointerMove
                                                       : IE::Type::PointerUp;
            i.pointer = e.pointer;
            // Window positions become canvas units here, the units that input scripts use for
            // pointers.
            i.position = ui.toCanvas(host::Vec2(e.x, e.y));
            out.push_back(i);
            return;
        case PE::Type::KeyDown:
        case PE::Type::KeyUp:
            // Auto-repeat is dropped, so a held key yields one KeyDown.
            if (e.repeat) return;
            if (e.key == "Escape" || e.key == "Back") {
                // Back is sent on the press; the release is swallowed, so no KeyUp arrives for a
                // key whose press was never passed on.
                if (e.type == PE::Type::KeyDown) out.push_back(IE{IE::Type::Back, 0, {}, {}});
                return;
            }
            i.type = e.type == PE::Type::KeyDown ? IE::Type::KeyDown : IE::Type::KeyUp;
            i.name = e.key;
            out.push_back(i);
            return;
        case PE::Type::GamepadAxis: {
            // Leaves before sticks_ is touched, so other axes, such as triggers, change nothing.
            if (e.axis > 1) return;
            // The platform reports one axis at a time, but PadAxis carries both, so the other
            // comes from memory. With x at 0.5, a value of 0.25 on axis 1 sends (0.5, -0.25).
            host::Vec2& stick = sticks_[e.pointer];
            if (e.axis == 0) stick.x = e.value;
            if (e.axis == 1) stick.y = -e.value;  // SDL's down is +
            i.type = IE::Type::PadAxis;
            i.pointer = e.pointer;
            i.x = stick.x;
            i.y = stick.y;
            out.push_back(i);
            return;
        }
        case PE::Type::GamepadButtonDown:
        case PE::Type::GamepadButtonUp:
            if (e.button != 0) return;  // the south button jumps
            i.type = e.type == PE::Type::GamepadButtonDown ? IE::Type::PadDown : IE::Type::PadUp;
            i.pointer = e.pointer;
            out.push_back(i);
            return;
        case PE::Type::GamepadRemoved:
            // Forgets the position, so a pad that later gets the same number does not inherit the
            // old tilt.
            sticks_.erase(e.pointer);
            i.type = IE::Type::PadGone;
            i.pointer = e.pointer;
            out.push_back(i);
            return;
        case PE::Type::Background:
            return lifecycle(IE::Type::Suspend, "background");
        case PE::Type::Foreground:
            return lifecycle(IE::Type::Wake, "background");
        case PE::Type::FocusLost:
            return lifecycle(IE::Type::Suspend, "focus");
        case PE::Type::FocusGained:
            return lifecycle(IE::Type::Wake, "focus");
        case PE::Type::Minimised:
            return lifecycle(IE::Type::Suspend, "minimise");
        case PE::Type::Restored:
            return lifecycle(IE::Type::Wake, "minimise");
        // These give no game input, so `out` stays as it was.
        case PE::Type::Quit:
        case PE::Type::Resized:
            return;
    }
}

}  // namespace app
