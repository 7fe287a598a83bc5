// A physics ball pushed at the start that keeps its flame and smoke lit while it flies; on
// impact it stops, its emitters stop and the explosion shows.
#pragma once

#include "ballgame/engine/components/physics_body.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class Fireball : public host::EntityScript {
  public:
    // Push and StopParticleSystem take a vector and an entity: no button can bind them.
    static void describe(host::ClassBuilder<Fireball>& b) {
        b.field("pushOnAwake", &Fireball::pushOnAwake)
            .field("startDirection", &Fireball::startDirection)
            .field("startMagnitude", &Fireball::startMagnitude)
            .field("forceMode", &Fireball::forceMode)
            .field("fieryEffect", &Fireball::fieryEffect)
            .field("smokeEffect", &Fireball::smokeEffect)
            .field("explodeEffect", &Fireball::explodeEffect);
    }

    void onCreate() override;
    void onEnabled() override;
    void onBegin() override;
    void onHit(const host::Collision& collision) override;

    // Only the direction of `direction` counts; a zero one gives no force.
    void Push(host::Vec3 direction, float magnitude);
    void StopParticleSystem(host::Entity& g);

    bool pushOnAwake = true;
    host::Vec3 startDirection{0};
    float startMagnitude = 0;
    host::ForceMode forceMode = host::ForceMode::Force;
    host::Ref<host::Entity> fieryEffect;
    host::Ref<host::Entity> smokeEffect;
    host::Ref<host::Entity> explodeEffect;

  protected:
    host::Ref<host::PhysicsBody> rgbd;
};

}  // namespace game
