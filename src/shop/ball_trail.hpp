// Draws the saved record's active trail behind the player's ball: a copy of that trail's
// template from the appearance manager, kept at the ball every frame. The copy belongs to the
// scene, so it goes with it. Without the saved record or the manager (a level started on its
// own) there is no trail.
#pragma once

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class BallTrail : public host::EntityScript {
  public:
    static constexpr const char* kBallTag = "Player";

    static void describe(host::ClassBuilder<BallTrail>& b) {
        b.field("offset", &BallTrail::offset);
    }

    void onBegin() override;
    void onLateTick() override;

    // From the ball's centre: a little low, so the particles leave from under the ball.
    host::Vec3 offset{0, -0.2f, 0};

  private:
    host::Ref<host::Entity> ball_;
    host::Ref<host::Entity> trail_;
};

}  // namespace game
