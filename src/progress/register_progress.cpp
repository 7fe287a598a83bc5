/*
 * Registers the progress and menu scripts under string names, then adds two counters and a reset.
 * The counters and the reset work on the same statics, LevelUnlocked::level and
 * NextLevel::thelevel, so a reset shows in the next counter read.
 */
#include "progress/register_progress.hpp"

#include <cstdint>

#include "ballgame/engine/script/script_registry.hpp"
#include "progress/back_menu.hpp"
#include "progress/button_next_level.hpp"
#include "progress/ghost_ball.hpp"
#include "progress/ghost_toggle.hpp"
#include "progress/level_best_keeper.hpp"
#include "progress/level_best_tile.hpp"
#include "progress/level_unlocked.hpp"
#include "progress/main_menu.hpp"
#include "progress/next_level.hpp"
#include "progress/next_level_player.hpp"
#include "progress/pause_menu.hpp"
#include "progress/progress_settings.hpp"
#include "progress/quit_button.hpp"

namespace game {

void registerProgressScripts(host::ScriptRegistry& registry) {
    registry.add<LevelUnlocked>("LevelUnlocked");
    registry.add<NextLevel>("NextLevel");
    registry.add<MainMenu>("MainMenu");
    registry.add<BackMenu>("BackMenu");
    registry.add<ButtonNextLevel>("ButtonNextLevel");
    registry.add<NextLevelPlayer>("NextLevelPlayer");
    registry.add<QuitButton>("QuitButton");
    registry.add<LevelBestKeeper>("LevelBestKeeper");
    registry.add<LevelBestTile>("LevelBestTile");
    registry.add<PauseMenu>("PauseMenu");
    registry.add<GhostBall>("GhostBall");
    registry.add<GhostToggle>("GhostToggle");
    // The lambda reads the static when it is called, not at registration; the braces widen to
    // int64_t and would not compile for a narrowing type.
    registry.addCounter("level", [] { return int64_t{LevelUnlocked::level}; });
    registry.addCounter("thelevel", [] { return int64_t{NextLevel::thelevel}; });
    // Statics outlive a scene and its scripts, so the reset assigns them by hand.
    registry.addReset([] {
        LevelUnlocked::level = 1;
        NextLevel::thelevel = 0;
        releaseProgressGame();
    });
}

}  // namespace game
