/*
 * Turns a press of the entity into play(), asking the entity's ButtonControl first; an entity
 * without that component plays on each press.
 */
#include "host/components/press_sound.hpp"

#include "ballgame/engine/scene/entity.hpp"
#include "ballgame/engine/ui/ui_components.hpp"

namespace host {

void PressSound::describe(ClassBuilder<PressSound>& b) {
    b.field("clip", &PressSound::clip).field("volume", &PressSound::volume);
}

void PressSound::onUiPress() {
    if (const auto* button = entity().getComponent<ButtonControl>();
        button && !button->interactable)
        return;
    play();
}

}  // namespace host
