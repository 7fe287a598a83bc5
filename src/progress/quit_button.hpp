// Placed on the menu's quit button by the scene author; the quitting itself is MainMenu's.
#pragma once

#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class QuitButton : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<QuitButton>&) {}
};

}  // namespace game
