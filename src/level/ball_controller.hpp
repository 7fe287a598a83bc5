// The player's ball: the joystick sets its planar velocity, the jump button kicks it up on a
// press and down on the release. MyScript and its thirty level copies differ only in tuning.
#pragma once

#include <string>

#include "host/components/physics_body.hpp"
#include "host/core/engine.hpp"
#include "host/scene/ref.hpp"
#include "host/script/class_builder.hpp"
#include "host/script/entity_script.hpp"
#include "host/ui/ui_components.hpp"
#include "level/joybutton.hpp"

namespace game {

struct BallTuning {
    float speed;    // planar speed at full stick
    float press;    // added to the vertical velocity on a press
    float release;  // taken off it on the release
};

inline constexpr BallTuning kBaseBallTuning{6, 8, 7};
inline constexpr BallTuning kLevelBallTuning{8, 7, 6};

// N = 0 is the base class; 1..30 are the level copies.
template <int N>
class BallController : public host::EntityScript {
  public:
    static constexpr BallTuning kTuning = N == 0 ? kBaseBallTuning : kLevelBallTuning;

    static void describe(host::ClassBuilder<BallController>& b) {
        b.field("completeLevelUI", &BallController::completeLevelUI)
            .op("CompleteLevel", &BallController::CompleteLevel);
    }

    void onBegin() override {
        joystick = host().template findObjectOfType<host::VirtualJoystick>();
        joybutton = host().template findObjectOfType<Joybutton>();
    }

    void onTick() override {
        host::PhysicsBody* body = entity().template getComponent<host::PhysicsBody>();
        if (!body) return;
        const float h = joystick ? joystick->horizontal() : 0.0f;
        const float vy = body->velocity().y;
        const float v = joystick ? joystick->vertical() : 0.0f;
        body->setVelocity(host::Vec3(h * kTuning.speed, vy, v * kTuning.speed));
        const bool pressed = joybutton && joybutton->Pressed;
        if (!jump && pressed) {
            jump = true;
            body->setVelocity(body->velocity() + host::Vec3(0, 1, 0) * kTuning.press);
        }
        if (jump && !(joybutton && joybutton->Pressed)) {
            jump = false;
            body->setVelocity(body->velocity() - host::Vec3(0, kTuning.release, 0));
        }
    }

    void CompleteLevel() {
        host().log().debug("Felicitari");
        if (host::Entity* panel = completeLevelUI.get()) panel->setActive(true);
    }

    host::Ref<host::VirtualJoystick> joystick;
    host::Ref<Joybutton> joybutton;
    bool jump = false;
    host::Ref<host::Entity> completeLevelUI;
};

using MyScript = BallController<0>;

}  // namespace game
