// What gives the player's ball its look, kept across scene loads: the ball's material, the
// palette the shop sells, and the trail templates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/scene/ref.hpp"
#include "ballgame/engine/script/class_builder.hpp"
#include "ballgame/engine/script/entity_script.hpp"

namespace host {
struct Material;
}

namespace game {

class Manager : public host::EntityScript {
  public:
    static constexpr int kEntries = 10;

    static void describe(host::ClassBuilder<Manager>& b);

    void onCreate() override;

    // The material named by playerMaterial; null when no such material exists.
    host::Material* material() const;

    // The current one; unset before the first comes into being or once its entity is gone.
    static host::Ref<Manager> Instance;
    // A name from materials.json: materials are process-wide, so every renderer that draws with
    // this one shows the colour the shop gives it.
    std::string playerMaterial;
    std::vector<host::Rgba> playerColors =
        std::vector<host::Rgba>(kEntries, host::Rgba{0, 0, 0, 0});
    std::vector<host::Ref<host::Entity>> playerTrail =
        std::vector<host::Ref<host::Entity>>(kEntries);
    int32_t currentLevel = 0;
    int32_t menuFocus = 0;
};

}  // namespace game
