// Placed on the menu's quit button by the scene author; the quitting itself is MainMenu's.
#pragma once

#include "host/core/class_builder.hpp"
#include "host/core/entity_script.hpp"

namespace game {

class QuitButton : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<QuitButton>&) {}
};

}  // namespace game
