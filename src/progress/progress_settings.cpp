#include "progress/progress_settings.hpp"

#include <stdexcept>
#include <string>

#include "host/core/host.hpp"
#include "host/settings/settings_store.hpp"

namespace game {

namespace {
host::Host* boundGame = nullptr;
}

int32_t readProgress(host::Host& game, std::string_view key, int32_t current) {
    return game.settings().getInt(key, current);
}

void storeProgress(host::Host& game, std::string_view key, int32_t value) {
    host::SettingsStore& store = game.settings();
    if (!store.setInt(key, value))
        game.log().error("progress: could not store \"" + std::string(key) +
                         "\" = " + std::to_string(value) + ": " + store.lastError());
}

void bindProgressGame(host::Host& game) {
    boundGame = &game;
}

void releaseProgressGame() {
    boundGame = nullptr;
}

host::Host& progressGame() {
    if (!boundGame)
        throw std::logic_error(
            "progress: a static progress operation ran before any LevelUnlocked or NextLevel "
            "script was created");
    return *boundGame;
}

}  // namespace game
