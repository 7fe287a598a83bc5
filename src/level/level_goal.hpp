// A level's goal: anything entering its trigger completes the level through its controller.
#pragma once

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "level/ball_controller.hpp"

namespace game {

// Registered as LevelComplete and as the copies LevelComplete1, ...: each drives the controller
// copy of its own number (LevelComplete drives MyScript).
class LevelGoal : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<LevelGoal>& b) {
        b.sameCopyField("MyScript", &LevelGoal::MyScript);
    }

    void onTouch(host::Collider&) override {
        if (auto* controller = MyScript.get()) controller->CompleteLevel();
    }

    host::Ref<BallController> MyScript;
};

using LevelComplete = LevelGoal;

}  // namespace game
