/*
 * Keeps one level's best finish as a single text entry of the settings store. readBest looks the
 * entry up and decodes it, and its result tells apart a best, no best, and no best with an entry
 * that must not be written over. storeBest writes without looking at that flag, so a caller has to
 * call readBest first and check writable, as LevelBestKeeper::finish does.
 */
#include "progress/best_store.hpp"

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/settings/settings.hpp"
#include "ballgame/engine/settings/settings_aside.hpp"

namespace game {

std::string bestKey(std::string_view scene) {
    return std::string(kBestKeyPrefix) + std::string(scene);
}

StoredBest readBest(host::Engine& game, std::string_view scene) {
    host::Settings& store = game.settings();
    const std::string key = bestKey(scene);
    host::SettingsEntry entry;
    const host::SettingsRead read = store.find(key, entry);
    // The default result has no best and writable true, so a first finish can be stored.
    if (read == host::SettingsRead::missing) return {};
    if (read == host::SettingsRead::failed) {
        game.log().error("best time: the entry \"" + key +
                         "\" could not be read from the settings store (" + store.lastError() +
                         "); it is left in place and not replaced");
        return {std::nullopt, false};
    }
    // An integer entry becomes its decimal text, 42 giving "42", so one path decodes both kinds
    // and the value is still there to be kept aside.
    const std::string text = entry.isInt ? std::to_string(entry.intValue) : entry.stringValue;
    if (std::optional<BestRecord> best = decodeBest(text)) return {best, true};
    const std::optional<std::string> aside = host::moveAside(store, key, text);
    if (!aside) {
        game.log().error("best time: the entry \"" + key + "\" is not a best record (\"" + text +
                         "\") and could not be kept aside (" + store.lastError() +
                         "); it is left in place and not replaced");
        return {std::nullopt, false};
    }
    game.log().error("best time: the entry \"" + key + "\" is not a best record (\"" + text +
                     "\"); it is kept under \"" + *aside + "\" and the level has no best time");
    // The old text now has a key of its own, so writable stays true and the next finish may use
    // this key.
    return {};
}

void storeBest(host::Engine& game, std::string_view scene, const BestRecord& record) {
    host::Settings& store = game.settings();
    const std::string key = bestKey(scene);
    if (!store.setString(key, encodeBest(record)))
        game.log().error("best time: could not store \"" + key + "\" = \"" + encodeBest(record) +
                         "\": " + store.lastError());
}

}  // namespace game
