// Turns its entity about an axis of its own frame. The step per frame is fixed from the first
// frame's length, so the rate in degrees per second follows the frame rate; the turn of a frame is
// made once then.
#pragma once

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class Spin : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<Spin>& b) {
        b.field("turnDegPerSec", &Spin::turnDegPerSec).field("localAxis", &Spin::localAxis);
    }

    void onBegin() override {
        turnDegPerFrame = turnDegPerSec * host().time().frameDelta;
        turn_ = host::angleAxis(turnDegPerFrame, localAxis);
    }
    void onTick() override { entity().setLocalRotation(entity().localRotation() * turn_); }

    float turnDegPerSec = 360;
    host::Vec3 localAxis{0};

    float degreesPerFrame() const { return turnDegPerFrame; }

  protected:
    float turnDegPerFrame = 0;

  private:
    host::Quat turn_{1, 0, 0, 0};
};

}  // namespace game
