// A button that opens the scene bound as its argument, name passed on untouched.
#pragma once

#include <string>

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class ButtonNextLevel : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<ButtonNextLevel>& b) {
        b.op("NextLevel", &ButtonNextLevel::NextLevel);
    }

    void NextLevel(const std::string& sceneName) { host().loadScene(sceneName); }
};

}  // namespace game
