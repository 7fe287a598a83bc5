/*
 * Registers the light's intensity and color as scene fields.
 */
#include "ballgame/engine/components/light.hpp"

namespace host {

void Light::describe(ClassBuilder<Light>& b) {
    b.field("intensity", &Light::intensity).field("color", &Light::color);
}

}  // namespace host
