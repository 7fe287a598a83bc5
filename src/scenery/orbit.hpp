// Carries its entity around the world's vertical axis through the origin, at a rate that does
// not depend on the frame rate.
#pragma once

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class Orbit : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<Orbit>& b) {
        b.field("degreesPerSecond", &Orbit::degreesPerSecond);
    }

    void onTick() override {
        entity().rotateAround(host::Vec3(0), host::Vec3(0, 1, 0),
                              degreesPerSecond * host().time().frameDelta);
    }

    float degreesPerSecond = 10;
};

}  // namespace game
