// What the game asks of the phone: a vibration, to quit, a refresh of the scene's lighting.
// Each is counted and written to the trace; the platform's hook does the real thing.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <functional>

#include "ballgame/engine/base/services.hpp"

namespace host {

class Trace;

class Device {
  public:
    // `time` and `trace` are the host's: the trace may be set or changed later.
    Device(const Time& time, Trace* const& trace) : time_(time), trace_(trace) {}

    void vibrate();
    int vibrations() const { return vibrations_; }
    std::function<void()> onVibrate;

    // Where there is nowhere to quit to (a page), a request to quit is let go.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    void setQuitAllowed(bool allowed) { quitAllowed_ = allowed; }
    bool quitAllowed() const { return quitAllowed_; }

    // The renderer reads the scene's light afresh once the count moves.
    void requestEnvironmentRefresh() { ++environmentRefreshes_; }
    int environmentRefreshes() const { return environmentRefreshes_; }

  private:
    const Time& time_;
    Trace* const& trace_;
    int vibrations_ = 0;
    bool quitRequested_ = false;
    bool quitAllowed_ = true;
    int environmentRefreshes_ = 0;
};

}  // namespace host
