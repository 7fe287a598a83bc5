// The main menu's buttons. Playing from here records no chosen level, so finishing that run
// unlocks nothing unless the chosen level already is the highest open one.
#pragma once

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "progress/scene_names.hpp"

namespace game {

class MainMenu : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<MainMenu>& b) {
        b.op("PlayGame", &MainMenu::PlayGame)
            .op("Menu", &MainMenu::Menu)
            .op("QuitGame", &MainMenu::QuitGame);
    }

    void PlayGame() { host().loadScene(scenes::kFirstLevel); }
    void Menu() { host().loadScene(scenes::kMenu); }
    void QuitGame() { host().device().quit(); }
};

}  // namespace game
