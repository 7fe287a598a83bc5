/*
 * Makes the shop's scripts known to the registry by name and adds a reset for their static state.
 */
#include "shop/register_shop.hpp"

#include "ballgame/engine/script/script_registry.hpp"
#include "shop/ball_trail.hpp"
#include "shop/main_menu_shop.hpp"
#include "shop/player_look_manager.hpp"
#include "shop/save_manager.hpp"
#include "shop/trail_previews.hpp"

namespace game {

void registerShopScripts(host::ScriptRegistry& registry) {
    registry.add<SaveManager>("SaveManager");
    registry.add<Manager>("Manager");
    registry.add<MainMenuShop>("MainMenuShop");
    registry.add<BallTrail>("BallTrail");
    registry.add<TrailPreviews>("TrailPreviews");
    // Both refs are static, so without this they would keep their values past a reset.
    registry.addReset([] {
        SaveManager::Instance = nullptr;
        Manager::Instance = nullptr;
    });
}

}  // namespace game
