/*
 * Turns platform events into the game's input events, holds them until the frame, and hands each
 * to the keyboard state, the UI or the host. translate() appends to a caller's list, queue()
 * stores, and run() sends the stored events through route() in order. Pad input passes route()
 * twice: gamepad() rewrites it as a joystick axis or the jump key, so it shares the pause rule and
 * key handling.
 */
#include "host/core/input_router.hpp"

#include "ballgame/engine/ui/ui_components.hpp"
#include "host/core/host.hpp"
#include "host/core/input_bindings.hpp"
#include "host/ui/ui_system.hpp"

namespace host {

namespace {

using T = InputEvent::Type;

// A key bound to Back is the back action wherever it comes from; its up means nothing. False
// when `e` is to be dropped.
bool readBindings(InputEvent& e) {
    if (e.type != T::KeyDown && e.type != T::KeyUp) return true;
    if (actionOfKey(e.name) != InputAction::Back) return true;
    if (e.type == T::KeyUp) return false;
    // Wiped so that no key name travels with Back. Running readBindings() again on the result
    // changes nothing, as it is no longer a key event.
    e = InputEvent{};
    e.type = T::Back;
    return true;
}

}  // namespace

WindowAction InputRouter::translate(const platform::PlatformEvent& e,
                                    std::vector<InputEvent>& out) {
    using PE = platform::PlatformEvent;
    InputEvent i;
    // Suspend and Wake of one pair share a cause string, because the host tracks what it is
    // suspended for by that name.
    auto lifecycle = [&](T type, const char* cause) {
        i.type = type;
        i.name = cause;
        out.push_back(i);
        return WindowAction::None;
    };
    switch (e.type) {
        case PE::Type::PointerDown:
        case PE::Type::PointerMove:
        case PE::Type::PointerUp:
            i.type = e.type == PE::Type::PointerDown   ? T::PointerDown
                     : e.type == PE::Type::PointerMove ? T::PointerMove
                                                       : T::PointerUp;
            i.pointer = e.pointer;
            i.position = ui_.toCanvas(Vec2(e.x, e.y));
            out.push_back(i);
            return WindowAction::None;
        case PE::Type::KeyDown:
        case PE::Type::KeyUp: {
            // One long press thus gives one KeyDown, and holding F11 asks for fullscreen once.
            if (e.repeat) return WindowAction::None;
            i.type = e.type == PE::Type::KeyDown ? T::KeyDown : T::KeyUp;
            i.name = e.key;
            if (readBindings(i)) out.push_back(i);
            const bool fullscreen =
                e.type == PE::Type::KeyDown && actionOfKey(e.key) == InputAction::Fullscreen;
            return fullscreen ? WindowAction::Fullscreen : WindowAction::None;
        }
        case PE::Type::GamepadAxis: {
            if (e.axis > 1) return WindowAction::None;
            // The platform reports one axis at a time but PadAxis carries both, so the other is
            // remembered: with x at 0.3, a report of 0.5 on axis 1 sends (0.3, -0.5).
            Vec2& stick = windowSticks_[e.pointer];
            if (e.axis == 0) stick.x = e.value;
            if (e.axis == 1) stick.y = -e.value;  // SDL's down is +
            i.type = T::PadAxis;
            i.pointer = e.pointer;
            i.x = stick.x;
            i.y = stick.y;
            out.push_back(i);
            return WindowAction::None;
        }
        case PE::Type::GamepadButtonDown:
        case PE::Type::GamepadButtonUp: {
            const bool down = e.type == PE::Type::GamepadButtonDown;
            const auto action = actionOfPadButton(e.button);
            if (action == InputAction::Jump) {
                i.type = down ? T::PadDown : T::PadUp;
                i.pointer = e.pointer;
                out.push_back(i);
            } else if (action == InputAction::Back && down) {
                i.type = T::Back;
                out.push_back(i);
            }
            return WindowAction::None;
        }
        case PE::Type::GamepadRemoved:
            windowSticks_.erase(e.pointer);
            i.type = T::PadGone;
            i.pointer = e.pointer;
            out.push_back(i);
            return WindowAction::None;
        case PE::Type::Background:
            return lifecycle(T::Suspend, "background");
        case PE::Type::Foreground:
            return lifecycle(T::Wake, "background");
        case PE::Type::FocusLost:
            return lifecycle(T::Suspend, "focus");
        case PE::Type::FocusGained:
            return lifecycle(T::Wake, "focus");
        case PE::Type::Minimised:
            return lifecycle(T::Suspend, "minimise");
        case PE::Type::Restored:
            return lifecycle(T::Wake, "minimise");
        case PE::Type::Quit:
            return host_.device().quitAllowed() ? WindowAction::Quit : WindowAction::None;
        case PE::Type::Resized:
            return WindowAction::None;
    }
    return WindowAction::None;
}

void InputRouter::queue(const InputEvent& e) {
    InputEvent read = e;
    if (readBindings(read)) queue_.push_back(std::move(read));
}

void InputRouter::run() {
    keyboard_.beginFrame();
    // What the events queue goes to the next frame; both queues keep their room.
    running_.swap(queue_);
    // The host's frame holds these writes in one batch, so one click lands whole.
    for (const InputEvent& e : running_) route(e);
    // Left full, these events would be swapped back into the queue and run again.
    running_.clear();
    ui_.forgetGonePointers();
}

bool InputRouter::pausedDrops(const InputEvent& e) const {
    // Ups and removals still pass, so nothing stays held, and pointers and Wake pass so the game
    // can be resumed. Checked per event: a pause halfway through a batch already drops later
    // presses.
    return host_.paused() && (e.type == T::KeyDown || e.type == T::Axis || e.type == T::PadAxis ||
                              e.type == T::PadDown);
}

void InputRouter::route(const InputEvent& e) {
    if (pausedDrops(e)) return;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            key(e);
            break;
        case T::Back:
            host_.back();
            break;
        case T::Suspend:
            host_.suspend(e.name);
            break;
        case T::Wake:
            host_.wake(e.name);
            break;
        case T::PadAxis:
        case T::PadDown:
        case T::PadUp:
        case T::PadGone:
            gamepad(e);
            break;
        case T::PointerDown:
        case T::PointerMove:
        case T::PointerUp:
        case T::Press:
        case T::Release:
        case T::Click:
        case T::Axis:
            ui_.deliver(e);
            break;
    }
}

void InputRouter::key(const InputEvent& e) {
    const bool down = e.type == T::KeyDown;
    if (down)
        keyboard_.press(e.name);
    else
        keyboard_.release(e.name);
    steerFromKeys();
    ui_.keyChanged(e.name, down);
}

void InputRouter::steerFromKeys() {
    bool left = false, right = false, forward = false, backward = false;
    // Flags, not sums: A and Left together give x = -1, not -2, and letting go of one keeps
    // steering left.
    for (const KeyAction& k : kKeyActions) {
        if (!keyboard_.held(std::string(k.key))) continue;
        left |= k.action == InputAction::SteerLeft;
        right |= k.action == InputAction::SteerRight;
        forward |= k.action == InputAction::SteerForward;
        backward |= k.action == InputAction::SteerBackward;
    }
    float x = 0, y = 0;
    if (left) x -= 1;
    if (right) x += 1;
    if (forward) y += 1;
    if (backward) y -= 1;
    const bool any = x != 0 || y != 0;
    // Otherwise Space, say, would zero a joystick the keys are not driving. The first pass after
    // the last steering key goes up does continue, to hand the joystick back.
    if (!any && !keyboardDriving_) return;
    keyboardDriving_ = any;
    if (auto* j = ui_.joystick()) {
        Vec2 axes(x, y);
        // Right and Up give (1, 1), length about 1.41, shortened to about (0.71, 0.71).
        if (any && glm::length(axes) > 1) axes = glm::normalize(axes);
        j->setExternal(any, axes);
    }
}

void InputRouter::gamepad(const InputEvent& e) {
    Pad& pad = pads_[e.pointer];
    // The stick drives the joystick as the axis verb does; the jump button is the jump key.
    InputEvent as;
    as.name = std::string(keyOf(InputAction::Jump));
    // A pad removed with its stick pushed sends a zero axis, or the last push would stand.
    if (e.type == T::PadAxis || (e.type == T::PadGone && pad.stick != Vec2(0))) {
        pad.stick = e.type == T::PadAxis ? Vec2(e.x, e.y) : Vec2(0);
        as.type = T::Axis;
        as.x = pad.stick.x;
        as.y = pad.stick.y;
        route(as);
    }
    // Only changes of pad.jump go on: a repeated PadDown, or a PadUp after releaseAll() has reset
    // the pad, sends no key event.
    if ((e.type == T::PadDown && !pad.jump) ||
        ((e.type == T::PadUp || e.type == T::PadGone) && pad.jump)) {
        pad.jump = e.type == T::PadDown;
        as.type = pad.jump ? T::KeyDown : T::KeyUp;
        route(as);
    }
    if (e.type == T::PadGone) pads_.erase(e.pointer);
}

void InputRouter::releaseAll() {
    ui_.releasePointers();
    // Routed as ordinary KeyUps, which pass even while paused, so steering and the UI follow each
    // release.
    for (const std::string& key : keyboard_.heldKeys()) {
        InputEvent up;
        up.type = T::KeyUp;
        up.name = key;
        route(up);
    }
    // With jump cleared, the real button's later PadUp is ignored. windowSticks_ stays, since it
    // mirrors the physical stick and the next single-axis report needs its other half.
    for (auto& [number, pad] : pads_) pad = Pad{};
    // steerFromKeys() lets go only of a joystick the keys were driving; this covers the rest.
    if (auto* j = ui_.joystick()) j->setExternal(false, Vec2(0));
}

}  // namespace host
