// The connected game controllers, opened as SDL reports them, each with a small stable number.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace host::platform {

// Raw stick or trigger reading to -1..1 with a dead zone near the centre, rescaled so the output
// still reaches 1 at full tilt.
float gamepadAxisValue(int16_t raw);

class Gamepads {
  public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    void open(int deviceIndex);  // SDL_CONTROLLERDEVICEADDED
    // SDL_CONTROLLERDEVICEREMOVED: the number the pad had, or nullopt for one never opened here.
    std::optional<int> close(SDL_JoystickID which);
    // The pad's number, or nullopt for one never opened here.
    std::optional<int> number(SDL_JoystickID which) const;
    // The axis value when it differs from the last one reported, so a stick that wobbles inside
    // the dead zone reports nothing.
    std::optional<float> axisChange(SDL_JoystickID which, int axis, int16_t raw);

  private:
    struct Pad {
        SDL_GameController* controller;
        int number;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace host::platform
