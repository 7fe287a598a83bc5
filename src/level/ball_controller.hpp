// The player's ball: the joystick sets its planar velocity, the jump button kicks it up on a
// press and down on the release. MyScript and its level copies (MyScript1, ...) differ only in
// tuning.
#pragma once

#include <string>

#include "ballgame/engine/components/physics_body.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "level/joybutton.hpp"

namespace game {

struct BallTuning {
    float speed;    // planar speed at full stick
    float press;    // added to the vertical velocity on a press
    float release;  // taken off it on the release
};

inline constexpr BallTuning kBaseBallTuning{6, 8, 7};
inline constexpr BallTuning kLevelBallTuning{8, 7, 6};

// Registered as MyScript (copy number 0) and as the level copies MyScript1, MyScript2, ...
class BallController : public host::EntityScript {
  public:
    const BallTuning& tuning() const {
        return host::copyNumberOf(*this) == 0 ? kBaseBallTuning : kLevelBallTuning;
    }

    static void describe(host::ClassBuilder<BallController>& b) {
        b.field("completeLevelUI", &BallController::completeLevelUI)
            .op("CompleteLevel", &BallController::CompleteLevel);
    }

    void onBegin() override {
        joystick = host().findObjectOfType<host::VirtualJoystick>();
        joybutton = host().findObjectOfType<Joybutton>();
    }

    void onTick() override {
        const BallTuning& t = tuning();
        host::PhysicsBody* body = entity().getComponent<host::PhysicsBody>();
        if (!body) return;
        const float h = joystick ? joystick->horizontal() : 0.0f;
        const float vy = body->velocity().y;
        const float v = joystick ? joystick->vertical() : 0.0f;
        body->setVelocity(host::Vec3(h * t.speed, vy, v * t.speed));
        const bool pressed = joybutton && joybutton->Pressed;
        if (!jump && pressed) {
            jump = true;
            body->setVelocity(body->velocity() + host::Vec3(0, 1, 0) * t.press);
        }
        if (jump && !(joybutton && joybutton->Pressed)) {
            jump = false;
            body->setVelocity(body->velocity() - host::Vec3(0, t.release, 0));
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

using MyScript = BallController;

}  // namespace game
