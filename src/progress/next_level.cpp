#include "progress/next_level.hpp"

#include "ballgame/engine/scene/engine.hpp"
#include "collect/coins_manager.hpp"
#include "progress/level_unlocked.hpp"
#include "progress/progress_settings.hpp"
#include "progress/scene_names.hpp"
#include "progress/unlock_then_load.hpp"

namespace game {

void NextLevel::onCreate() {
    bindProgressGame(host());
}

void NextLevel::onBegin() {
    CoinsManager::Coins = 0;
    thelevel = readProgress(host(), kChosenLevelKey, thelevel);
}

void NextLevel::onTick() {
    // Equality, not a lower bound: a count that jumps past the target never shows the entity.
    // level < max_level is level <= max_level - 1 without the overflow.
    const int32_t level = LevelUnlocked::level;
    if (CoinsManager::Coins != Coins_To_Unlocked || level < 1 || level >= max_level) return;
    if (host::Entity* shown = Next_Level.get()) shown->setActive(true);
}

void NextLevel::the_level(int32_t t) {
    the_level(progressGame(), t);
}

void NextLevel::the_level(host::Engine& game, int32_t t) {
    thelevel = t;
    storeProgress(game, kChosenLevelKey, thelevel);
}

void NextLevel::Next(const std::string& sceneName) {
    unlockThenLoad(host(), sceneName);
}

void NextLevel::next() {
    unlockThenLoad(host(), scenes::kMenu);
}

void NextLevel::_level() {
    the_level(host(), t);
    host().loadScene(num_level);
}

}  // namespace game
