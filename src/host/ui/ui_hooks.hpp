// What the UI asks of the game it runs in, beyond the scene: the pause state, and where the
// back key and the app leaving or coming back to the screen go.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_UI)
#error "a header of the engine's ui layer: no layer below it may include it"
#endif

#include <string>

namespace host {

class UiHooks {
  public:
    virtual ~UiHooks() = default;
    virtual bool paused() const = 0;
    virtual void back() = 0;
    virtual void suspend(const std::string& cause) = 0;
    virtual void wake(const std::string& cause) = 0;
};

}  // namespace host
