// SDL events to PlatformEvents: pointer positions in drawable pixels, fingers numbered, mouse
// events that SDL makes up from touches (and touches made up from the mouse) dropped, gamepads
// opened and closed as they come and go, and the app's trips to the background, the window's
// focus and minimising. Events of another window than the game's are dropped: with `--gl auto`
// where only ES exists, the first window, thrown away, leaves its focus-lost event queued.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <SDL.h>

#include <glm/vec2.hpp>
#include <optional>

#include "host/platform/finger_slots.hpp"
#include "host/platform/gamepads.hpp"
#include "host/platform/platform_event.hpp"

namespace host::platform {

struct WindowMetrics {
    glm::vec2 windowSize{1};    // SDL's window coordinates, in which the mouse is reported
    glm::vec2 drawableSize{1};  // pixels
    uint32_t windowId = 0;      // the game's window; 0 takes every window's events
};

class EventTranslator {
  public:
    // In a page, SDL tells the tab's visibility as the window being hidden and shown: that is
    // the page's trip to the background.
    explicit EventTranslator(bool hiddenIsBackground = false)
        : hiddenIsBackground_(hiddenIsBackground) {}
    std::optional<PlatformEvent> translate(const SDL_Event& event, const WindowMetrics& metrics);

  private:
    std::optional<PlatformEvent> window(const SDL_WindowEvent& e, const WindowMetrics& m) const;
    std::optional<PlatformEvent> mouseButton(const SDL_MouseButtonEvent& e, bool down,
                                             const WindowMetrics& m) const;
    std::optional<PlatformEvent> finger(const SDL_TouchFingerEvent& e, const WindowMetrics& m);
    std::optional<PlatformEvent> gamepad(const SDL_Event& event);

    bool hiddenIsBackground_;
    FingerSlots fingers_;
    Gamepads gamepads_;
};

}  // namespace host::platform
