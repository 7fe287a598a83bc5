#include "ballgame/engine/settings/settings_aside.hpp"

#include "ballgame/engine/settings/settings.hpp"

namespace host {

std::string asideKey(std::string_view key) {
    return std::string(key) + ".unreadable";
}

std::optional<std::string> moveAside(Settings& store, std::string_view key, std::string_view text) {
    const std::string first = asideKey(key);
    std::string aside = first;
    for (int n = 2;; ++n) {
        SettingsEntry taken;
        const SettingsRead read = store.find(aside, taken);
        // A key that cannot be read may hold an earlier text: never risk writing over it.
        if (read == SettingsRead::failed) return std::nullopt;
        if (read == SettingsRead::missing) break;
        aside = first + "." + std::to_string(n);
    }
    {
        Settings::Batch batch(store);
        if (!store.setString(aside, text)) return std::nullopt;
        store.deleteKey(key);
    }
    // Inside an outer batch the move would wait for it; it must not wait on what else it holds.
    if (store.isPending(aside)) store.flush();
    // On disk or still pending, reads see it; a write the database refused for good is gone.
    SettingsEntry kept;
    if (store.find(aside, kept) == SettingsRead::found) return aside;
    return std::nullopt;
}

}  // namespace host
