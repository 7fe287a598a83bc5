/*
 * At creation, copies the scene's name into its own entity's label; without one, nothing happens.
 */
#include "level/level_title.hpp"

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "ballgame/engine/ui/ui_components.hpp"

namespace game {

void LevelTitle::onCreate() {
    if (auto* label = entity().getComponent<host::TextLabel>()) label->text = host().sceneName();
}

}  // namespace game
