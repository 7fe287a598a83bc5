/*
 * Vibrates a game controller if one can rumble, otherwise the first haptic device. For a positive
 * duration vibrate() asks Devices for a handle; Devices opens it on first need, keeps it for later
 * calls and closes it when destroyed.
 */
#include "host/platform/haptics.hpp"

#include <SDL.h>

#include "host/platform/sdl_subsystem.hpp"

namespace host::platform {

namespace {

constexpr float kStrength = 0.75f;

}  // namespace

struct Haptics::Devices {
    SdlSubsystem controllers{SDL_INIT_GAMECONTROLLER};
    SdlSubsystem haptic{SDL_INIT_HAPTIC};
    SDL_GameController* controller = nullptr;
    SDL_Haptic* device = nullptr;

    // This body runs before the members are destroyed, so the handles close while both subsystem
    // members still exist.
    ~Devices() {
        if (controller) SDL_GameControllerClose(controller);
        if (device) SDL_HapticClose(device);
    }

    // Re-checked on every call: pads come and go.
    SDL_GameController* firstController() {
        if (controller && !SDL_GameControllerGetAttached(controller)) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
        }
        if (controller || !controllers.ok()) return controller;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            // A pad that fails to open leaves controller null, and the search goes on to the next.
            if (SDL_IsGameController(i) && (controller = SDL_GameControllerOpen(i))) break;
        }
        return controller;
    }

    SDL_Haptic* firstDevice() {
        if (device || !haptic.ok() || SDL_NumHaptics() < 1) return device;
        device = SDL_HapticOpen(0);
        // Rumble must be initialised before it can play; a device that cannot do so is closed, and
        // a later call tries again.
        if (device && SDL_HapticRumbleInit(device) != 0) {
            SDL_HapticClose(device);
            device = nullptr;
        }
        return device;
    }
};

Haptics::Haptics() : devices_(std::make_unique<Devices>()) {}
Haptics::~Haptics() = default;

bool Haptics::vibrate(int ms) {
    if (ms <= 0) return false;
    const auto duration = static_cast<Uint32>(ms);
    if (SDL_GameController* c = devices_->firstController()) {
        const auto level = static_cast<Uint16>(kStrength * 0xFFFF);
        if (SDL_GameControllerRumble(c, level, level, duration) == 0) return true;
    }
    if (SDL_Haptic* h = devices_->firstDevice()) {
        return SDL_HapticRumblePlay(h, kStrength, duration) == 0;
    }
    return false;
}

}  // namespace host::platform
