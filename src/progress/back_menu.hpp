// A back button: returns to the main menu, whatever screen it sits on; so does the phone's back
// key (or Escape) on that screen.
#pragma once

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "progress/scene_names.hpp"

namespace game {

class BackMenu : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<BackMenu>& b) { b.op("PlayGame", &BackMenu::PlayGame); }

    void PlayGame() { host().loadScene(scenes::kMenu); }
    bool onBack() override {
        PlayGame();
        return true;
    }
};

}  // namespace game
