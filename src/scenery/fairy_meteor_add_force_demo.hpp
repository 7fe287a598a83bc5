// Gives a physics body one push when it begins; the direction is not made unit length.
#pragma once

#include "ballgame/engine/components/physics_body.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class FairyMeteorAddForceDemo : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<FairyMeteorAddForceDemo>& b) {
        b.field("strength", &FairyMeteorAddForceDemo::strength)
            .field("direction", &FairyMeteorAddForceDemo::direction);
    }

    void onCreate() override { rgbd = entity().getComponent<host::PhysicsBody>(); }
    void onBegin() override {
        if (host::PhysicsBody* body = rgbd.get())
            body->addForce(direction * static_cast<float>(strength), host::ForceMode::Force);
    }

    int32_t strength = 0;
    host::Vec3 direction{0};

  protected:
    host::Ref<host::PhysicsBody> rgbd;
};

}  // namespace game
