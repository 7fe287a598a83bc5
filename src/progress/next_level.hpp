// The level the player last chose, and a finished level's way out: it clears the coin count on
// begin, shows the next-level entity once the coin count hits the target exactly, and its
// operations record a chosen level or run the unlock step before leaving.
#pragma once

#include <cstdint>
#include <string>

#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace host {
class Engine;
}

namespace game {

class NextLevel : public host::EntityScript {
  public:
    static void describe(host::ClassBuilder<NextLevel>& b) {
        b.field("Coins_To_Unlocked", &NextLevel::Coins_To_Unlocked)
            .field("Next_Level", &NextLevel::Next_Level)
            .field("max_level", &NextLevel::max_level)
            .field("num_level", &NextLevel::num_level)
            .field("t", &NextLevel::t)
            .op("Next", &NextLevel::Next)
            .op("next", &NextLevel::next)
            .op("_level", &NextLevel::_level);
    }

    void onCreate() override;
    void onBegin() override;
    void onTick() override;

    // Records t as the chosen level, in memory and in the store.
    static void the_level(int32_t t);
    static void the_level(host::Engine& game, int32_t t);

    void Next(const std::string& sceneName);
    void next();
    void _level();

    static inline int32_t thelevel = 0;

    int32_t Coins_To_Unlocked = 0;
    host::Ref<host::Entity> Next_Level;
    int32_t max_level = 0;
    std::string num_level;
    int32_t t = 0;
};

}  // namespace game
