/*
 * Turns button, back key and panel operations into pause and resume requests to the host. The
 * operations never touch the panel themselves; onPause and onResume switch it, so it follows the
 * host's state whoever asked for the pause.
 */
#include "progress/pause_menu.hpp"

#include "ballgame/engine/scene/engine.hpp"
#include "progress/scene_names.hpp"

namespace game {

// Panel and button are opposites, and either may be left unbound.
void PauseMenu::show(bool paused) {
    if (panel) panel->setActive(paused);
    if (button) button->setActive(!paused);
}

bool PauseMenu::onPause() {
    show(true);
    return true;
}

void PauseMenu::onResume() {
    show(false);
}

bool PauseMenu::onBack() {
    if (host().paused())
        Resume();
    else
        host().pause("back");
    return true;
}

void PauseMenu::Pause() {
    host().pause("button");
}

void PauseMenu::Resume() {
    host().resume();
}

void PauseMenu::Retry() {
    host().resume();
    host().loadScene(host().sceneName());
}

void PauseMenu::Menu() {
    host().resume();
    host().loadScene(scenes::kMenu);
}

}  // namespace game
