// Window events become the same input a replay gives, so a recording replays exactly.
#pragma once

#include <map>
#include <vector>

#include "ballgame/engine/base/math.hpp"
#include "host/platform/platform_event.hpp"
#include "host/ui/input_event.hpp"

namespace host {
class UiSystem;
}

namespace app {

class PlatformInput {
  public:
    // Appends what `e` means to the game, if anything: pointers in canvas units, Escape and the
    // back key as "back", the app leaving the screen and coming back, the gamepads' left stick
    // and south button.
    void translate(const host::platform::PlatformEvent& e, const host::UiSystem& ui,
                   std::vector<host::InputEvent>& out);

  private:
    std::map<int, host::Vec2> sticks_;  // by pad: SDL reports the two axes apart
};

}  // namespace app
