/*
 * Keeps the newest holder of the ball's look reachable through Instance, and resolves its material
 * by name.
 */
#include "shop/player_look_manager.hpp"

#include "ballgame/engine/look/material.hpp"
#include "ballgame/engine/scene/engine.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "shop/take_over.hpp"

namespace game {

host::Ref<Manager> Manager::Instance;

void Manager::describe(host::ClassBuilder<Manager>& b) {
    b.field("playerMaterial", &Manager::playerMaterial)
        .field("playerColors", &Manager::playerColors)
        .field("playerTrail", &Manager::playerTrail)
        .field("currentLevel", &Manager::currentLevel)
        .field("menuFocus", &Manager::menuFocus);
}

void Manager::onCreate() {
    host().markPersistent(entity());
    takeOver(Instance, *this);
    // A wrong name is only logged; the holder stays in use and material() then returns null.
    if (!host().materials().has(playerMaterial)) {
        host().log().error("Manager on '" + entity().name() + "': playerMaterial '" +
                           playerMaterial + "' is not a material of materials.json");
    }
}

// Looked up at each call, so a changed playerMaterial counts from the next one. Callers must check
// for null.
host::Material* Manager::material() const {
    return host().materials().has(playerMaterial) ? host().materials().get(playerMaterial)
                                                  : nullptr;
}

}  // namespace game
