/*
 * Answers which action a key or pad button stands for, and the reverse, by scanning the constant
 * tables from the top.
 */
#include "host/core/input_bindings.hpp"

namespace host {

std::optional<InputAction> actionOfKey(std::string_view key) {
    for (const KeyAction& k : kKeyActions)
        if (k.key == key) return k.action;
    return std::nullopt;
}

std::optional<InputAction> actionOfPadButton(int button) {
    for (const PadButtonAction& b : kPadButtonActions)
        if (b.button == button) return b.action;
    return std::nullopt;
}

std::string_view keyOf(InputAction action) {
    // Table order decides: SteerLeft gives Left, not A.
    for (const KeyAction& k : kKeyActions)
        if (k.action == action) return k.key;
    return {};
}

}  // namespace host
