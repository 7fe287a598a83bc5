// The on-screen jump button: records whether a finger holds it.
#pragma once

#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class Joybutton : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<Joybutton>&) {}  // Pressed has no authored value

    void onPress(const host::PointerEvent&) override { Pressed = true; }
    void onRelease(const host::PointerEvent&) override { Pressed = false; }

    bool Pressed = false;
};

}  // namespace game
