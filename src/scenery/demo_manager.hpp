// Shows one effect at a time out of a list, steps through it and restarts the effect on show.
// The caption changes only through UpdateText, as the showcase's controls decide.
#pragma once

#include <vector>

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/ui/ui_components.hpp"

namespace game {

class DemoManager : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<DemoManager>& b) {
        b.field("text", &DemoManager::text)
            .field("effects", &DemoManager::effects)
            .op("GetInitPos", &DemoManager::GetInitPos)
            .op("IncreaseIndex", &DemoManager::IncreaseIndex)
            .op("DecreaseIndex", &DemoManager::DecreaseIndex)
            .op("UpdateText", &DemoManager::UpdateText)
            .op("Replay", &DemoManager::Replay);
    }

    void onBegin() override;

    // Appends, never clears: the positions used stay those of the first call.
    void GetInitPos();
    void IncreaseIndex();
    void DecreaseIndex();
    void UpdateText();
    void Replay();

    host::Ref<host::TextLabel> text;
    std::vector<host::Ref<host::Entity>> effects;

    int32_t index() const { return currentIndex; }
    const std::vector<host::Vec3>& startPositions() const { return initPos; }

  private:
    // Moves the current effect back to where it started and switches it on.
    void showCurrent();
    void hideCurrent();
    host::Entity* current() const;

    int32_t currentIndex = 0;
    std::vector<host::Vec3> initPos;
};

}  // namespace game
