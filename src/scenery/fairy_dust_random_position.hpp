// Makes a physics body wander: a timer picks a random target near the starting point, and the
// body is pushed towards the newest target whenever its speed is within the limit.
#pragma once

#include "ballgame/engine/components/physics_body.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class FairyDustRandomPosition : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<FairyDustRandomPosition>& b) {
        b.field("intervalInSec", &FairyDustRandomPosition::intervalInSec)
            .field("minCoord", &FairyDustRandomPosition::minCoord)
            .field("maxCoord", &FairyDustRandomPosition::maxCoord)
            .field("speed", &FairyDustRandomPosition::speed)
            .field("maxVelocityMagnitude", &FairyDustRandomPosition::maxVelocityMagnitude)
            .op("GetNextPosition", &FairyDustRandomPosition::GetNextPosition);
    }

    void onCreate() override;
    void onBegin() override;
    void onPhysicsStep() override;

    void GetNextPosition();

    float intervalInSec = 0;
    host::Vec3 minCoord{0};
    host::Vec3 maxCoord{0};
    float speed = 0;
    float maxVelocityMagnitude = 0;

    host::Vec3 target() const { return nextPos; }
    host::Vec3 centre() const { return initPos; }

  protected:
    host::Vec3 initPos{0};
    host::Ref<host::PhysicsBody> rgbd;
    host::Vec3 nextPos{0};
};

}  // namespace game
