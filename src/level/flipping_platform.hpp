// A platform flipping about its own x axis at 90 degrees per second, whatever the frame rate.
#pragma once

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class Rotate2Ground18 : public host::EntityScript {
  public:
    static constexpr float kDegreesPerSecond = 90;

    static void describe(host::ClassBuilder<Rotate2Ground18>&) {}

    void onTick() override {
        entity().rotate(host::Vec3(1, 0, 0), kDegreesPerSecond * host().time().frameDelta,
                        host::Space::Self);
    }
};

}  // namespace game
