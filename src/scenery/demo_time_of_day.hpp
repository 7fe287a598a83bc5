// A day-and-night cycle: swings its entity's pitch between the angle it began with and
// minAngle, and fades a light with it. The phase comes from the game clock, so it carries on
// across scene loads.
#pragma once

#include "ballgame/engine/components/light.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class DemoTimeOfDay : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<DemoTimeOfDay>& b) {
        b.field("lightSource", &DemoTimeOfDay::lightSource)
            .field("minAngle", &DemoTimeOfDay::minAngle)
            .field("cycleDuration", &DemoTimeOfDay::cycleDuration);
    }

    void onBegin() override;
    void onTick() override;

    host::Ref<host::Light> lightSource;
    float minAngle = -15;
    float cycleDuration = 10;

  private:
    float maxAngle = 0;
    float yAngle = 0;
    float maxIntensity = 0;
};

}  // namespace game
