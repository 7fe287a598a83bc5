/*
 * Both forms end in one body, so the unlock comes before the request whether the engine or a
 * caller's function takes the scene name.
 */
#include "progress/unlock_then_load.hpp"

#include "ballgame/engine/scene/engine.hpp"
#include "progress/level_unlocked.hpp"

namespace game {

void unlockThenLoad(host::Engine& game, const std::string& scene) {
    unlockThenLoad(game, scene, [&game](const std::string& name) { game.loadScene(name); });
}

void unlockThenLoad(host::Engine& game, const std::string& scene, const SceneRequest& request) {
    LevelUnlocked::Next_Level(game);
    request(scene);
}

}  // namespace game
