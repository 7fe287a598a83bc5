// Where the two progress numbers are kept between runs: integer entries of the settings store.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {
class Engine;
}

namespace game {

inline constexpr std::string_view kUnlockedLevelKey = "level";
inline constexpr std::string_view kChosenLevelKey = "thelevel";

// The stored number, or `current` when the key is absent, so a first start keeps the start value.
// An entry that is not a 32-bit integer is moved aside ("<key>.unreadable") with an error line;
// one that cannot be read, or moved, gives `current` too, and storeProgress then leaves it alone.
int32_t readProgress(host::Engine& game, std::string_view key, int32_t current);

// Writes the number; a store that refuses it is reported in the error log, since the player's
// progress would otherwise be lost without a trace.
void storeProgress(host::Engine& game, std::string_view key, int32_t value);

// The static progress operations take no game, so they write through the game whose progress
// scripts were created last. Released by the registry reset, before that game goes away.
void bindProgressGame(host::Engine& game);
void releaseProgressGame();
// Throws std::logic_error when no progress script has run in this process yet.
host::Engine& progressGame();

}  // namespace game
