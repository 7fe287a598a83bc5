/*
 * Keeps an open SDL controller for each pad it opens, keyed by instance id and numbered from 0
 * with the lowest free number. open() adds an entry, close() and the destructor release the
 * controller, and the lookups between them give nullopt when the pad is absent.
 */
#include "host/platform/gamepads.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace host::platform {

namespace {

constexpr float kDeadZone = 0.15f;

}  // namespace

float gamepadAxisValue(int16_t raw) {
    // -32768 / 32767 falls just below -1, so the clamp is needed.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float magnitude = std::abs(v);
    if (magnitude < kDeadZone) return 0;
    // A reading near half tilt, v = 0.5, gives (0.5 - 0.15) / 0.85, about 0.41, with the sign of v
    // put back.
    return std::copysign((magnitude - kDeadZone) / (1 - kDeadZone), v);
}

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void Gamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads_.count(id)) return;  // SDL reports pads present at start-up twice
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    std::set<int> taken;
    for (const auto& [other, pad] : pads_) taken.insert(pad.number);
    int number = 0;
    while (taken.count(number)) ++number;
    // The axes start at zero, so a centred stick reports nothing at first.
    pads_.emplace(id, Pad{controller, number, {}});
}

std::optional<int> Gamepads::close(SDL_JoystickID which) {
    const auto it = pads_.find(which);
    if (it == pads_.end()) return std::nullopt;
    const int number = it->second.number;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    return number;
}

std::optional<int> Gamepads::number(SDL_JoystickID which) const {
    const auto it = pads_.find(which);
    if (it == pads_.end()) return std::nullopt;
    return it->second.number;
}

std::optional<float> Gamepads::axisChange(SDL_JoystickID which, int axis, int16_t raw) {
    const auto it = pads_.find(which);
    if (it == pads_.end() || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return std::nullopt;
    const float value = gamepadAxisValue(raw);
    float& last = it->second.axes[static_cast<size_t>(axis)];
    if (value == last) return std::nullopt;
    last = value;
    return value;
}

}  // namespace host::platform
