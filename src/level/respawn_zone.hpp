// A hazard zone: whatever enters its trigger is put back at the respawn point, still moving as it
// was; the phone vibrates and the debug log says so.
#pragma once

#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace game {

class Respawn : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<Respawn>& b) {
        b.field("Respawn1", &Respawn::Respawn1);
    }

    void onTouch(host::Collider& other) override {
        host::Entity* point = Respawn1.get();
        if (!point) return;
        // Read now, so a moving respawn point is followed; a body keeps its velocity.
        other.entity().setPosition(point->position());
        host().device().vibrate();
        host().log().debug("vibrez");
    }

    host::Ref<host::Entity> Respawn1;
};

}  // namespace game
