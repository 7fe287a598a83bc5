/*
 * Keeps one level's ghost path as a text entry of the settings store, and reads the player's
 * choice to see ghosts. readGhost reports a ghost, no ghost, or no ghost with an entry that must
 * not be written over; storeGhost does not check that flag, so its caller has to. The choice is
 * not applied here: readGhost returns a hidden ghost too, and GhostBall asks ghostShown first.
 */
#include "progress/ghost_store.hpp"

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/settings/settings.hpp"
#include "ballgame/engine/settings/settings_aside.hpp"

namespace game {

std::string ghostKey(std::string_view scene) {
    return std::string(kGhostKeyPrefix) + std::string(scene);
}

StoredGhost readGhost(host::Engine& game, std::string_view scene) {
    host::Settings& store = game.settings();
    const std::string key = ghostKey(scene);
    host::SettingsEntry entry;
    const host::SettingsRead read = store.find(key, entry);
    if (read == host::SettingsRead::missing) return {};
    if (read == host::SettingsRead::failed) {
        game.log().error("ghost: the entry \"" + key +
                         "\" could not be read from the settings store (" + store.lastError() +
                         "); it is left in place and not replaced");
        return {std::nullopt, false};
    }
    const std::string text = entry.isInt ? std::to_string(entry.intValue) : entry.stringValue;
    // Moved rather than copied, since a path can hold up to kMaxGhostFrames positions.
    if (std::optional<GhostRecord> ghost = decodeGhost(text)) return {std::move(ghost), true};
    // The text may be long: the log names only its start.
    const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    // The full text goes aside, not the shortened one made for the log.
    const std::optional<std::string> aside = host::moveAside(store, key, text);
    if (!aside) {
        game.log().error("ghost: the entry \"" + key + "\" is not a ghost (\"" + shown +
                         "\") and could not be kept aside (" + store.lastError() +
                         "); it is left in place and not replaced");
        // Both failure results carry writable false, because the only copy of the entry is still
        // under this key.
        return {std::nullopt, false};
    }
    game.log().error("ghost: the entry \"" + key + "\" is not a ghost (\"" + shown +
                     "\"); it is kept under \"" + *aside + "\" and the level has no ghost");
    return {};
}

void storeGhost(host::Engine& game, std::string_view scene, const GhostRecord& record) {
    host::Settings& store = game.settings();
    const std::string key = ghostKey(scene);
    // Unlike storeBest, the message leaves out the encoded text, which can run to thousands of
    // numbers.
    if (!store.setString(key, encodeGhost(record)))
        game.log().error("ghost: could not store \"" + key + "\": " + store.lastError());
}

bool ghostShown(host::Engine& game) {
    // The default of 1 shows the ghost until a choice is stored. The key has no dot, so it never
    // equals a level's key, which starts with "ghost.".
    return game.settings().getInt(kGhostShownKey, 1) != 0;
}

}  // namespace game
