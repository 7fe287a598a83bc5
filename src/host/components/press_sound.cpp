#include "host/components/press_sound.hpp"

#include "host/scene/entity.hpp"
#include "host/ui/ui_components.hpp"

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
