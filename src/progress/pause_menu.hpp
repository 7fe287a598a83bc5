// A level's pause button and panel: the button, Escape or the back key pause the level, and the
// panel's buttons go on (Resume), start the level again (Retry) or leave for the menu (Menu).
// The panel also shows when the host pauses by itself (the app left the screen), so the player
// comes back to it and resumes by touch.
#pragma once

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class PauseMenu : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<PauseMenu>& b) {
        b.field("panel", &PauseMenu::panel)
            .field("button", &PauseMenu::button)
            .op("Pause", &PauseMenu::Pause)
            .op("Resume", &PauseMenu::Resume)
            .op("Retry", &PauseMenu::Retry)
            .op("Menu", &PauseMenu::Menu);
    }

    bool onPause() override;
    void onResume() override;
    bool onBack() override;

    void Pause();
    void Resume();
    void Retry();
    void Menu();

    host::Ref<host::Entity> panel;
    host::Ref<host::Entity> button;  // hidden while the panel shows

  private:
    void show(bool paused);
};

}  // namespace game
