// A trigger that takes the player, and only the player, to the second level.
#pragma once

#include "ballgame/engine/components/collider.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "progress/scene_names.hpp"

namespace game {

class NextLevelPlayer : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<NextLevelPlayer>&) {}

    void onTouch(host::Collider& other) override {
        if (other.entity().compareTag("Player")) host().loadScene(scenes::kSecondLevel);
    }
};

}  // namespace game
