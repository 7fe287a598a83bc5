// The highest unlocked level, the lock overlays of the level-select screen, and the unlock step:
// a level is unlocked only when the level just left is the one chosen and the highest open one.
#pragma once

#include <cstdint>
#include <vector>

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace host {
class Engine;
}

namespace game {

class LevelUnlocked : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<LevelUnlocked>& b) {
        b.field("max_level", &LevelUnlocked::max_level)
            .field("levelUnlocked", &LevelUnlocked::levelUnlocked)
            .op("Reset", &LevelUnlocked::Reset)
            .op("Add_level", &LevelUnlocked::Add_level);
    }

    void onCreate() override;
    void onBegin() override;
    // Overlay i is shown (locked) while i > level, for i in 1..max_level-1.
    void onTick() override;

    // The unlock step: level + 1, stored, only when level equals the chosen level.
    static void Next_Level();
    static void Next_Level(host::Engine& game);

    void Reset();
    void Add_level();

    static inline int32_t level = 1;

    int32_t max_level = 0;
    std::vector<host::Ref<host::Entity>> levelUnlocked;  // element 0 is never used
};

}  // namespace game
