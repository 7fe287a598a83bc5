#include "progress/level_unlocked.hpp"

#include "ballgame/engine/scene/engine.hpp"
#include "collect/wrapping_add.hpp"
#include "progress/next_level.hpp"
#include "progress/progress_settings.hpp"
#include "progress/scene_names.hpp"
#include "progress/unlock_then_load.hpp"

namespace game {

void LevelUnlocked::onCreate() {
    bindProgressGame(host());
}

void LevelUnlocked::onBegin() {
    level = readProgress(host(), kUnlockedLevelKey, level);
}

void LevelUnlocked::onTick() {
    if (max_level < 2) return;
    // An overlay missing from the array or unset is a scene fault; the others still update.
    for (int32_t i = 1; i < max_level; ++i) {
        if (static_cast<size_t>(i) >= levelUnlocked.size()) break;
        if (host::Entity* overlay = levelUnlocked[static_cast<size_t>(i)].get())
            overlay->setActive(i > level);
    }
}

void LevelUnlocked::Next_Level() {
    Next_Level(progressGame());
}

void LevelUnlocked::Next_Level(host::Engine& game) {
    if (level != NextLevel::thelevel) return;
    // Uncapped, as the unlocked level is; wrapping keeps the far end defined.
    level = wrappingAdd(level, 1);
    storeProgress(game, kUnlockedLevelKey, level);
}

void LevelUnlocked::Reset() {
    level = 1;
    storeProgress(host(), kUnlockedLevelKey, level);
}

void LevelUnlocked::Add_level() {
    unlockThenLoad(host(), scenes::kLevelSelect);
}

}  // namespace game
