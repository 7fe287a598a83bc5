// A level's goal: anything entering its trigger completes the level through its controller.
#pragma once

#include "host/scene/ref.hpp"
#include "host/script/class_builder.hpp"
#include "host/script/entity_script.hpp"
#include "level/ball_controller.hpp"

namespace game {

// N pairs the goal with the controller copy of the same number; 0 is the base pair.
template <int N>
class LevelGoal : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<LevelGoal>& b) {
        b.field("MyScript", &LevelGoal::MyScript);
    }

    void onTouch(host::Collider&) override {
        if (auto* controller = MyScript.get()) controller->CompleteLevel();
    }

    host::Ref<BallController<N>> MyScript;
};

using LevelComplete = LevelGoal<0>;

}  // namespace game
