// Motion state of a kinematic body: Bullet reads the pose set by code at the start of each
// step and derives the body's velocity from the move, which is what lets it carry others.
#pragma once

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
