// The one table of what keys and gamepad buttons mean to the game, read by the window, the page
// and input scripts alike.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_CORE)
#error "a header of the engine's core layer: no layer below it may include it"
#endif

#include <array>
#include <optional>
#include <string_view>

namespace host {

enum class InputAction {
    SteerLeft,
    SteerRight,
    SteerForward,
    SteerBackward,
    Jump,
    Back,        // as the phone's back key
    Fullscreen,  // the window's, not the game's
};

struct KeyAction {
    std::string_view key;  // a name PlatformEvent gives keys
    InputAction action;
};

struct PadButtonAction {
    int button;  // PlatformEvent's button numbers: 0 south, 1 east, 2 west, 3 north, ...
    InputAction action;
};

inline constexpr std::array kKeyActions{
    KeyAction{"Left", InputAction::SteerLeft},     KeyAction{"A", InputAction::SteerLeft},
    KeyAction{"Right", InputAction::SteerRight},   KeyAction{"D", InputAction::SteerRight},
    KeyAction{"Up", InputAction::SteerForward},    KeyAction{"W", InputAction::SteerForward},
    KeyAction{"Down", InputAction::SteerBackward}, KeyAction{"S", InputAction::SteerBackward},
    KeyAction{"Space", InputAction::Jump},         KeyAction{"Escape", InputAction::Back},
    KeyAction{"Back", InputAction::Back},          KeyAction{"F11", InputAction::Fullscreen},
};

inline constexpr std::array kPadButtonActions{
    PadButtonAction{0, InputAction::Jump},
};

// Nullopt for a key or button the table does not bind.
std::optional<InputAction> actionOfKey(std::string_view key);
std::optional<InputAction> actionOfPadButton(int button);

// The first key bound to `action`: a pad button acts as that key, so a scene's key binding of the
// jump button takes the pad's jump too.
std::string_view keyOf(InputAction action);

}  // namespace host
