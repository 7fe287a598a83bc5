/*
 * Joins the per-frame updates on attach, then compares the label's text with the last one seen and
 * sizes the font from the size recorded on the first frame.
 */
#include "host/components/label_pulse.hpp"

#include <cmath>
#include <numbers>

#include "ballgame/engine/ui/ui_components.hpp"
#include "host/components/component_services.hpp"

namespace host {

void LabelPulse::describe(ClassBuilder<LabelPulse>& b) {
    b.field("scale", &LabelPulse::scale).field("duration", &LabelPulse::duration);
}

void LabelPulse::onAttach() {
    services().frame.addFrameComponent(*this);
}

void LabelPulse::onHostFrame(float dt) {
    auto* label = entity().getComponent<TextLabel>();
    if (!label) return;
    if (!started_) {
        started_ = true;
        seen_ = label->text;
        baseSize_ = label->fontSize;
        return;
    }
    if (label->text != seen_) {
        seen_ = label->text;  // keeps its room: a counter's text allocates nothing here
        age_ = 0;
    } else if (age_ < duration) {
        age_ += dt;
    }
    // Half a sine wave: at age 0.15 of 0.3, k is 1 and scale 1.35 turns size 20 into 27.
    const float k = age_ < duration ? std::sin(std::numbers::pi_v<float> * age_ / duration) : 0;
    label->fontSize = baseSize_ * (1 + (scale - 1) * k);
}

}  // namespace host
