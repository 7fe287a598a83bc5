// The level's name on screen: writes the scene's name ("Level 14") into the label it sits on.
#pragma once

#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class LevelTitle : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<LevelTitle>&) {}

    void onCreate() override;
};

}  // namespace game
