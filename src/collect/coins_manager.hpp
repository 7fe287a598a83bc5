// The coin counter, shared by every scene, and the label that shows it. The counter never shows
// below zero: a negative count is put back to 0 on the next frame.
#pragma once

#include <cstdint>
#include <string>

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"
#include "ballgame/engine/ui/ui_components.hpp"
#include "collect/wrapping_add.hpp"

namespace game {

class CoinsManager : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<CoinsManager>& b) {
        b.op("AddCoins", &CoinsManager::AddCoins);
    }

    static void AddCoins(int32_t CoinsToAdd) { Coins = wrappingAdd(Coins, CoinsToAdd); }

    void onBegin() override { text = entity().getComponent<host::TextLabel>(); }

    void onTick() override {
        if (Coins < 0) Coins = 0;
        if (host::TextLabel* label = text.get())
            label->text = "Collected : " + std::to_string(Coins);
    }

    static inline int32_t Coins = 0;

  private:
    host::Ref<host::TextLabel> text;
};

}  // namespace game
