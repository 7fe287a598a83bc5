// The score counter, shared by every scene and never lowered, and the label that shows it. The
// label is looked up on scoreText every frame, so a replaced label is picked up.
#pragma once

#include <cstdint>
#include <string>

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/ui/ui_components.hpp"

namespace game {

class ScoringSystem : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<ScoringSystem>& b) {
        b.field("scoreText", &ScoringSystem::scoreText);
    }

    void onTick() override {
        host::Entity* holder = scoreText.get();
        if (!holder) return;
        if (auto* label = holder->getComponent<host::TextLabel>())
            label->text = "Collected: " + std::to_string(theScore);
    }

    static inline int32_t theScore = 0;

    host::Ref<host::Entity> scoreText;
};

}  // namespace game
