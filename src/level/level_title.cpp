/*
 * Sets the label's text a single time, at creation, and does nothing on an entity without a label.
 */
#include "level/level_title.hpp"

#include "host/core/engine.hpp"
#include "host/scene/entity.hpp"
#include "host/ui/ui_components.hpp"

namespace game {

void LevelTitle::onCreate() {
    if (auto* label = entity().getComponent<host::TextLabel>()) label->text = host().sceneName();
}

}  // namespace game
