// A platform turning about the world vertical by a fixed step every frame, so its speed follows
// the frame rate. A tilted platform keeps its tilt. RotateGround10 and its copies share this.
#pragma once

#include <cstdint>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

// Registered as the copies RotateGround10, RotateGround16, ...; they are identical.
class TurningPlatform : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<TurningPlatform>& b) {
        b.field("rotateSpeed", &TurningPlatform::rotateSpeed);
    }

    void onTick() override {
        entity().rotate(host::Vec3(0, 1, 0), static_cast<float>(rotateSpeed), host::Space::World);
    }

    int32_t rotateSpeed = 0;  // degrees per frame
};

}  // namespace game
