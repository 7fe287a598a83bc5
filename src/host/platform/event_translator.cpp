/*
 * Turns each SDL event into at most one PlatformEvent. translate() drops events of other windows,
 * then handles the event itself or passes it to window(), mouseButton(), finger() or gamepad(),
 * the last taking whatever the switch does not name. Finger numbers and open pads persist between
 * calls, so one translator has to see the events in the order they came, including those that
 * yield nothing. Positions are scaled with the metrics passed in with each event, which therefore
 * have to be current.
 */
#include "host/platform/event_translator.hpp"

#include "host/platform/key_names.hpp"

namespace host::platform {

namespace {

using Type = PlatformEvent::Type;

PlatformEvent make(Type type) {
    PlatformEvent e;
    e.type = type;
    return e;
}

// The window an event belongs to; 0 for those of no window (a finger SDL cannot place, a pad).
uint32_t windowOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return e.key.windowID;
        case SDL_TEXTEDITING:
            return e.edit.windowID;
        case SDL_TEXTINPUT:
            return e.text.windowID;
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID;
        case SDL_MOUSEWHEEL:
            return e.wheel.windowID;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return e.tfinger.windowID;
        default:
            return 0;
    }
}

// Scales by drawable over window size: with an 800x600 window drawn at 1600x1200, (100, 50)
// becomes (200, 100). A window size of zero, which would divide by zero, leaves the position
// unscaled.
glm::vec2 toDrawable(float x, float y, const WindowMetrics& m) {
    const glm::vec2 scale =
        m.windowSize.x > 0 && m.windowSize.y > 0 ? m.drawableSize / m.windowSize : glm::vec2(1);
    return glm::vec2(x, y) * scale;
}

}  // namespace

std::optional<PlatformEvent> EventTranslator::translate(const SDL_Event& event,
                                                        const WindowMetrics& metrics) {
    // An id of 0 on either side lets the event through, so pad events and fingers without a window
    // are kept whatever the game's window is.
    if (const uint32_t id = windowOf(event);
        metrics.windowId != 0 && id != 0 && id != metrics.windowId)
        return std::nullopt;
    switch (event.type) {
        case SDL_QUIT:
            return make(Type::Quit);
        case SDL_WINDOWEVENT:
            // Tested ahead of window(), which has no case for hidden or shown: without the flag
            // both events yield nothing. Fingers are forgotten here just as when a phone app
            // leaves.
            if (hiddenIsBackground_ && event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                fingers_ = FingerSlots{};
                return make(Type::Background);
            }
            if (hiddenIsBackground_ && event.window.event == SDL_WINDOWEVENT_SHOWN)
                return make(Type::Foreground);
            return window(event.window, metrics);
        case SDL_APP_WILLENTERBACKGROUND:
            // Fingers held as the app leaves never come up: their numbers are free again.
            fingers_ = FingerSlots{};
            return make(Type::Background);
        case SDL_APP_DIDENTERFOREGROUND:
            return make(Type::Foreground);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return mouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, metrics);
        case SDL_MOUSEMOTION: {
            // SDL's mouse copy of a touch would report the same movement a second time, as pointer
            // 0, beside the finger's own event.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            PlatformEvent e = make(Type::PointerMove);
            const glm::vec2 p = toDrawable(static_cast<float>(event.motion.x),
                                           static_cast<float>(event.motion.y), metrics);
            e.x = p.x;
            e.y = p.y;
            return e;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return finger(event.tfinger, metrics);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            PlatformEvent e = make(event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp);
            // Uses the key code, which follows the keyboard layout, not the scancode, which stands
            // for a physical position.
            e.key = keyName(event.key.keysym.sym);
            e.repeat = event.key.repeat != 0;
            return e;
        }
        default:
            // Has to be reached even for events that give nothing back, since gamepad() opens
            // newly attached pads as a side effect.
            return gamepad(event);
    }
}

std::optional<PlatformEvent> EventTranslator::window(const SDL_WindowEvent& w,
                                                     const WindowMetrics& m) const {
    switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            PlatformEvent e = make(Type::Resized);
            // Taken from the metrics, because the event's own numbers are in window coordinates,
            // not pixels. The caller has to measure the drawable again before translating this
            // event, or the old size is reported.
            e.x = m.drawableSize.x;
            e.y = m.drawableSize.y;
            return e;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return make(Type::FocusLost);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return make(Type::FocusGained);
        case SDL_WINDOWEVENT_MINIMIZED:
            return make(Type::Minimised);
        case SDL_WINDOWEVENT_RESTORED:
            return make(Type::Restored);
        default:
            return std::nullopt;
    }
}

std::optional<PlatformEvent> EventTranslator::mouseButton(const SDL_MouseButtonEvent& b, bool down,
                                                          const WindowMetrics& m) const {
    // Right and middle buttons are dropped, as are presses SDL makes up from touches; what is left
    // keeps the default pointer number 0.
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
    PlatformEvent e = make(down ? Type::PointerDown : Type::PointerUp);
    const glm::vec2 p = toDrawable(static_cast<float>(b.x), static_cast<float>(b.y), m);
    e.x = p.x;
    e.y = p.y;
    return e;
}

std::optional<PlatformEvent> EventTranslator::finger(const SDL_TouchFingerEvent& f,
                                                     const WindowMetrics& m) {
    // Tested before a slot is taken, so a touch made up from the mouse never uses up a finger
    // number.
    if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    PlatformEvent e;
    if (f.type == SDL_FINGERUP) {
        e.type = Type::PointerUp;
        // Gives the lift the number its press had and frees it in the same step, so the next
        // finger down may get it.
        e.pointer = fingers_.release(f.touchId, f.fingerId);
    } else {
        e.type = f.type == SDL_FINGERDOWN ? Type::PointerDown : Type::PointerMove;
        // Moves go through acquire too: a known finger keeps its number, and one whose number was
        // cleared by a trip to the background gets a fresh one.
        e.pointer = fingers_.acquire(f.touchId, f.fingerId);
    }
    // Touch positions are 0..1 across the window.
    e.x = f.x * m.drawableSize.x;
    // Needs no toDrawable: 0.25 of a drawable 1200 pixels high is 300, whatever the window's own
    // size.
    e.y = f.y * m.drawableSize.y;
    return e;
}

std::optional<PlatformEvent> EventTranslator::gamepad(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the other controller events it is the instance id
            // that pads are looked up by.
            gamepads_.open(event.cdevice.which);
            return std::nullopt;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // The number is read as the pad is closed, since afterwards it could no longer be
            // looked up for the event.
            const auto number = gamepads_.close(event.cdevice.which);
            if (!number) return std::nullopt;
            PlatformEvent e = make(Type::GamepadRemoved);
            e.pointer = *number;
            return e;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto number = gamepads_.number(event.caxis.which);
            const auto value =
                gamepads_.axisChange(event.caxis.which, event.caxis.axis, event.caxis.value);
            // Nothing goes out for a pad not opened here, nor for a reading that leaves the
            // processed value unchanged.
            if (!number || !value) return std::nullopt;
            PlatformEvent e = make(Type::GamepadAxis);
            e.pointer = *number;
            e.axis = event.caxis.axis;
            e.value = *value;
            return e;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto number = gamepads_.number(event.cbutton.which);
            if (!number) return std::nullopt;
            PlatformEvent e = make(event.type == SDL_CONTROLLERBUTTONDOWN ? Type::GamepadButtonDown
                                                                          : Type::GamepadButtonUp);
            e.pointer = *number;
            e.button = event.cbutton.button;
            return e;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace host::platform
