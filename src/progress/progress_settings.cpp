/*
 * Reads and writes the progress numbers, and remembers which game the static operations write
 * through. readProgress and storeProgress share heldBack: a read that finds an entry it can
 * neither use nor move aside puts the key there, and writes to that key are then refused. A key is
 * therefore to be read before it is written, as nothing else fills the set.
 */
#include "progress/progress_settings.hpp"

#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/settings/settings.hpp"
#include "ballgame/engine/settings/settings_aside.hpp"

namespace game {

namespace {

uint32_t boundGame = 0;  // the host's id: the game may go before the binding
// Keys whose stored entry could not be read or kept aside: writing them would lose it.
std::set<std::string, std::less<>> heldBack;

std::string inQuotes(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

int32_t readProgress(host::Engine& game, std::string_view key, int32_t current) {
    host::Settings& store = game.settings();
    host::SettingsEntry entry;
    const host::SettingsRead read = store.find(key, entry);
    const std::string goingOn = "; " + std::to_string(current) + " is used";
    if (read == host::SettingsRead::failed) {
        // The entry may still hold a good number that could not be fetched this time, so later
        // writes must not replace it.
        heldBack.emplace(key);
        game.log().error("progress: " + inQuotes(key) + " could not be read (" + store.lastError() +
                         ")" + goingOn + " and the stored entry is not written over");
        return current;
    }
    // The store answered this time, so an earlier hold is lifted, also when the entry is missing.
    // A failed move further down sets it again.
    heldBack.erase(std::string(key));
    if (read == host::SettingsRead::missing) return current;
    // The range is tested on the wider stored type before the cast. 2147483647 passes, while
    // 2147483648 would not fit and is moved aside as "beyond 32 bits".
    if (entry.isInt && entry.intValue >= std::numeric_limits<int32_t>::min() &&
        entry.intValue <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(entry.intValue);
    const std::string what = entry.isInt ? std::to_string(entry.intValue) + ", beyond 32 bits"
                                         : std::string("text, not an integer");
    // This is the bare value that is kept aside; the wording in what is for the log only.
    const std::string text = entry.isInt ? std::to_string(entry.intValue) : entry.stringValue;
    if (const std::optional<std::string> aside = host::moveAside(store, key, text)) {
        game.log().error("progress: " + inQuotes(key) + " holds " + what + "; it is kept under " +
                         inQuotes(*aside) + goingOn);
    } else {
        heldBack.emplace(key);
        game.log().error("progress: " + inQuotes(key) + " holds " + what +
                         " and cannot be kept aside (" + store.lastError() + ")" + goingOn +
                         " and the stored entry is not written over");
    }
    // After a successful move the key is not held back, so the next storeProgress writes a fresh
    // integer under it.
    return current;
}

void storeProgress(host::Engine& game, std::string_view key, int32_t value) {
    // The callers change their number in memory before calling, so a refused write leaves it valid
    // for this run but not for the next.
    if (heldBack.contains(key)) {
        game.log().error("progress: " + inQuotes(key) + " = " + std::to_string(value) +
                         " is not stored, so that the entry that could not be read stays in "
                         "place");
        return;
    }
    host::Settings& store = game.settings();
    if (!store.setInt(key, value))
        game.log().error("progress: could not store " + inQuotes(key) + " = " +
                         std::to_string(value) + ": " + store.lastError());
}

void bindProgressGame(host::Engine& game) {
    // A later call replaces the earlier binding but leaves heldBack as it is.
    boundGame = game.id();
}

void releaseProgressGame() {
    boundGame = 0;
    // Without this, a key held back for one game would stay blocked for the next until it was read
    // again.
    heldBack.clear();
}

host::Engine& progressGame() {
    // The id is looked up on each call, so a game that has gone ends in the exception and not in a
    // dangling reference.
    host::Engine* game = host::Engine::live(boundGame);
    if (!game)
        throw std::logic_error(
            "progress: a static progress operation ran before any LevelUnlocked or NextLevel "
            "script was created, or after its game was gone");
    return *game;
}

}  // namespace game
