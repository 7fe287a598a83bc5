/*
 * Fades an image by age and switches its entity off at the end; switching it on resets the age.
 */
#include "host/components/screen_flash.hpp"

#include <algorithm>

#include "ballgame/engine/ui/ui_components.hpp"
#include "host/components/component_services.hpp"

namespace host {

void ScreenFlash::describe(ClassBuilder<ScreenFlash>& b) {
    b.field("color", &ScreenFlash::color).field("duration", &ScreenFlash::duration);
}

void ScreenFlash::onAttach() {
    services().frame.addFrameComponent(*this);
}

void ScreenFlash::onActiveChanged(bool active) {
    if (active) restart();
}

void ScreenFlash::onHostFrame(float dt) {
    // Host::runTicks also calls entities that are switched off; age_ must stand still for them.
    if (!entity().activeInHierarchy()) return;
    age_ += dt;
    // At age 0.07 of 0.35 s, 0.8 is left, so alpha 0.6 becomes 0.48. A duration of 0 or less ends
    // at once.
    const float left = duration > 0 ? std::clamp(1 - age_ / duration, 0.0f, 1.0f) : 0.0f;
    if (auto* image = entity().getComponent<ImageElement>()) {
        image->color = color;
        image->color.a = color.a * left;
    }
    if (left <= 0) entity().setActive(false);
}

}  // namespace host
