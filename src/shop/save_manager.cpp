/*
 * Holds the player's record in memory and writes it to the settings store as text. onCreate makes
 * this the current holder and loads; Load parses the stored text or falls back to a new record,
 * moving unreadable text aside first. Where the old text could be lost, mayStore_ turns false and
 * Save refuses until another Load clears that. Purchases go through buy, which takes the cost,
 * sets the owned bit and saves.
 */
#include "shop/save_manager.hpp"

#include <limits>
#include <string_view>

#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/settings/settings.hpp"
#include "ballgame/engine/settings/settings_aside.hpp"
#include "shop/take_over.hpp"
#include "shop/xml_helper.hpp"

namespace game {

host::Ref<SaveManager> SaveManager::Instance;

namespace {

// The bit of entry `index`: the shift count is the index's low five bits, so 32 aliases 0.
uint32_t bitOf(int32_t index) {
    // The mask keeps the shift below 32, as a larger one is undefined: index 33 gives 1u << 1 = 2,
    // and -1 gives bit 31.
    return 1u << (static_cast<uint32_t>(index) & 31u);
}

bool hasBit(int32_t set, int32_t index) {
    return (static_cast<uint32_t>(set) & bitOf(index)) != 0;
}

}  // namespace

void SaveManager::describe(host::ClassBuilder<SaveManager>& b) {
    b.op("Save", &SaveManager::Save)
        .op("Load", &SaveManager::Load)
        .op("ResetSave", &SaveManager::ResetSave)
        .op("UnlockColor", &SaveManager::UnlockColor)
        .op("UnlockTrail", &SaveManager::UnlockTrail)
        .op("IsColorOwned", &SaveManager::IsColorOwned)
        .op("IsTrailOwned", &SaveManager::IsTrailOwned);
}

// The record comes from the store, not from the holder being replaced, so changes that one had not
// saved are not carried over.
void SaveManager::onCreate() {
    host().markPersistent(entity());
    takeOver(Instance, *this);
    Load();
}

void SaveManager::Save() {
    if (!state) return;
    if (!mayStore_) {
        host().log().error(std::string("SaveManager: the record is not stored in this run, so that "
                                       "what is stored under \"") +
                           kSaveKey + "\" stays in place");
        return;
    }
    host::Settings& store = host().settings();
    // A failed write is only logged: the record in memory keeps its changes, and the next Save
    // writes all of it again.
    if (!store.setString(kSaveKey, Helper::Serialize(*state))) {
        host().log().error(std::string("SaveManager: the record could not be written under \"") +
                           kSaveKey + "\": " + store.lastError());
    }
}

void SaveManager::Load() {
    // Set before anything else, since startNewRecord saves and an earlier failed load may have
    // left it false.
    mayStore_ = true;
    host::Settings& store = host().settings();
    host::SettingsEntry entry;
    switch (store.find(kSaveKey, entry)) {
        case host::SettingsRead::missing:
            startNewRecord();
            return;
        case host::SettingsRead::failed:
            // The record may still be there: never replace what could not be read.
            host().log().error(std::string("SaveManager: the record under \"") + kSaveKey +
                               "\" could not be read from the settings store (" +
                               store.lastError() + "); playing with a new record, not stored");
            state = SaveState{};
            mayStore_ = false;
            return;
        case host::SettingsRead::found:
            break;
    }
    // This game never writes an integer there; one is kept aside as its decimal text.
    const std::string text = entry.isInt ? std::to_string(entry.intValue) : entry.stringValue;
    try {
        // Fields whose elements are absent keep their defaults, so text without gems loads as 500.
        state = Helper::Deserialize<SaveState>(text);
        return;
    } catch (const SaveFormatError& error) {
        // The text must be kept aside before startNewRecord runs, because that saves over the same
        // key.
        if (!keepAside(text, error.what())) {
            state = SaveState{};
            mayStore_ = false;
            return;
        }
    }
    startNewRecord();
}

void SaveManager::startNewRecord() {
    state = SaveState{};
    Save();
    host().log().debug(kNewSaveLine);
}

bool SaveManager::keepAside(const std::string& text, const std::string& why) {
    host::Settings& store = host().settings();
    const std::optional<std::string> aside = host::moveAside(store, kSaveKey, text);
    if (!aside) {
        host().log().error(std::string("SaveManager: the record under \"") + kSaveKey +
                           "\" cannot be read (" + why + ") nor kept aside under \"" +
                           host::asideKey(kSaveKey) + "\" (" + store.lastError() +
                           "); it stays in place and a new record is used without storing it");
        return false;
    }
    host().log().error(std::string("SaveManager: the record under \"") + kSaveKey +
                       "\" cannot be read (" + why + "); it is kept under \"" + *aside +
                       "\" and a new record replaces it");
    return true;
}

bool SaveManager::IsColorOwned(int32_t index) const {
    return state && hasBit(state->colorOwned, index);
}

bool SaveManager::IsTrailOwned(int32_t index) const {
    return state && hasBit(state->trailOwned, index);
}

bool SaveManager::BuyColor(int32_t index, int32_t cost) {
    return buy(&SaveManager::UnlockColor, index, cost);
}

bool SaveManager::BuyTrail(int32_t index, int32_t cost) {
    return buy(&SaveManager::UnlockTrail, index, cost);
}

// Ownership is not checked here, so the caller must do that first or an owned entry is paid for
// again.
bool SaveManager::buy(void (SaveManager::*unlock)(int32_t), int32_t index, int32_t cost) {
    // A cost equal to the balance passes: 500 gems pay for a cost of 500 and leave 0.
    if (!state || state->gems < cost) return false;
    // The subtraction is done in 64 bits: 2147483647 gems at a cost of -1 give 2147483648, which
    // an int32_t cannot hold. The check above keeps the result from going below 0.
    const int64_t left = int64_t{state->gems} - cost;
    // Only a negative cost (a refund) can go past the top; refuse it rather than wrap.
    if (left > std::numeric_limits<int32_t>::max()) {
        host().log().error("SaveManager: a cost of " + std::to_string(cost) +
                           " would take the balance past the 32-bit limit; nothing bought");
        return false;
    }
    state->gems = static_cast<int32_t>(left);
    (this->*unlock)(index);
    // One save after both changes, so the payment and the owned bit are stored together. A failed
    // write still returns true, as the purchase holds in memory.
    Save();
    return true;
}

// Changes only the record in memory, so a direct caller must call Save as well. Unlocking an owned
// entry changes nothing.
void SaveManager::UnlockColor(int32_t index) {
    if (state)
        state->colorOwned =
            static_cast<int32_t>(static_cast<uint32_t>(state->colorOwned) | bitOf(index));
}

void SaveManager::UnlockTrail(int32_t index) {
    if (state)
        state->trailOwned =
            static_cast<int32_t>(static_cast<uint32_t>(state->trailOwned) | bitOf(index));
}

// Removes only the stored text. The record in memory stays, and a later Save would store it again;
// Load after this starts a new one.
void SaveManager::ResetSave() {
    host::Settings& store = host().settings();
    if (!store.deleteKey(kSaveKey)) {
        host().log().error(std::string("SaveManager: the key \"") + kSaveKey +
                           "\" could not be deleted: " + store.lastError());
    }
}

}  // namespace game
