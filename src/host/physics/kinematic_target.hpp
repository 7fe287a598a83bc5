// Motion state of a kinematic body: Bullet reads the pose set by code at the start of each
// step and derives the body's velocity from the move, which is what lets it carry others.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PHYSICS)
#error "a header of the engine's physics layer: no layer below it may include it"
#endif

#include <btBulletDynamicsCommon.h>

namespace host::physics {

class KinematicTarget final : public btMotionState {
  public:
    explicit KinematicTarget(const btTransform& pose) : pose_(pose) {}

    void getWorldTransform(btTransform& out) const override { out = pose_; }
    // Bullet never writes back a kinematic body's pose.
    void setWorldTransform(const btTransform&) override {}

    void set(const btTransform& pose) { pose_ = pose; }
    const btTransform& pose() const { return pose_; }

  private:
    btTransform pose_;
};

}  // namespace host::physics
