// The one live saved record: read from the settings store when the entity comes into being,
// written back after every change, and the purchases paid from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "shop/save_state.hpp"

namespace game {

class SaveManager : public host::EntityScript {
  public:
    // The settings key of the record's text.
    static constexpr const char* kSaveKey = "save";
    static constexpr const char* kNewSaveLine = "No save file found, create a new one!";

    static void describe(host::ClassBuilder<SaveManager>& b);

    void onCreate() override;

    void Save();
    void Load();
    bool IsColorOwned(int32_t index) const;
    bool IsTrailOwned(int32_t index) const;
    bool BuyColor(int32_t index, int32_t cost);
    bool BuyTrail(int32_t index, int32_t cost);
    void UnlockColor(int32_t index);
    void UnlockTrail(int32_t index);
    void ResetSave();

    // The current one; unset before the first comes into being or once its entity is gone.
    static host::Ref<SaveManager> Instance;
    // Set by Load; unset only if Load never ran.
    std::optional<SaveState> state;

  private:
    bool buy(void (SaveManager::*unlock)(int32_t), int32_t index, int32_t cost);
    // Moves unreadable stored text aside ("save.unreadable", then ".2", ...); false if it could
    // not be kept.
    bool keepAside(const std::string& text, const std::string& why);
    void startNewRecord();

    // False while the stored record could not be read, or could not be kept aside: saving would
    // lose it.
    bool mayStore_ = true;
};

}  // namespace game
