#include "progress/best_store.hpp"

#include "host/core/host.hpp"
#include "host/settings/settings_store.hpp"

namespace game {

std::string bestKey(std::string_view scene) {
    return std::string(kBestKeyPrefix) + std::string(scene);
}

namespace {

// The text of the entry under `key`, an integer entry written as decimal; none when the store
// failed to read it.
std::optional<std::string> storedText(const host::SettingsStore& store, const std::string& key) {
    // Stored strings never hold a NUL byte, so this default means "no string came back".
    const std::string_view noString("\0", 1);
    std::string text = store.getString(key, noString);
    if (text != noString) return text;
    if (!store.lastError().empty()) return std::nullopt;
    for (const host::SettingsEntry& entry : store.entries())
        if (entry.key == key && entry.isInt) return std::to_string(entry.intValue);
    return std::nullopt;
}

}  // namespace

StoredBest readBest(host::Host& game, std::string_view scene) {
    host::SettingsStore& store = game.settings();
    const std::string key = bestKey(scene);
    if (!store.hasKey(key)) return {};
    const std::optional<std::string> text = storedText(store, key);
    if (!text) {
        game.log().error("best time: the entry \"" + key +
                         "\" could not be read from the settings store (" + store.lastError() +
                         "); it is left in place and not replaced");
        return {std::nullopt, false};
    }
    if (std::optional<BestRecord> best = decodeBest(*text)) return {best, true};

    std::string aside = key + std::string(kBestAsideSuffix);
    for (int n = 2; store.hasKey(aside); ++n)
        aside = key + std::string(kBestAsideSuffix) + "." + std::to_string(n);
    if (!store.setString(aside, *text)) {
        game.log().error("best time: the entry \"" + key + "\" is not a best record (\"" + *text +
                         "\") and could not be kept aside under \"" + aside + "\" (" +
                         store.lastError() + "); it is left in place and not replaced");
        return {std::nullopt, false};
    }
    if (!store.deleteKey(key))
        game.log().error("best time: the entry \"" + key + "\" could not be removed (" +
                         store.lastError() + ")");
    game.log().error("best time: the entry \"" + key + "\" is not a best record (\"" + *text +
                     "\"); it is kept under \"" + aside + "\" and the level has no best time");
    return {};
}

void storeBest(host::Host& game, std::string_view scene, const BestRecord& record) {
    host::SettingsStore& store = game.settings();
    const std::string key = bestKey(scene);
    if (!store.setString(key, encodeBest(record)))
        game.log().error("best time: could not store \"" + key + "\" = \"" + encodeBest(record) +
                         "\": " + store.lastError());
}

}  // namespace game
