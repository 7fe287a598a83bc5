// Leaving a finished level: the unlock step, then the next scene. The unlocked level is stored
// before the scene is asked for, so no scene change can run ahead of the saved progress.
#pragma once

#include <functional>
#include <string>

namespace host {
class Engine;
}

namespace game {

using SceneRequest = std::function<void(const std::string& scene)>;

// Asks `game` for the scene.
void unlockThenLoad(host::Engine& game, const std::string& scene);
// Hands the scene to `request` instead (it sees the store as the load would).
void unlockThenLoad(host::Engine& game, const std::string& scene, const SceneRequest& request);

}  // namespace game
