/*
 * Gathers the script registration of each game area behind one call, so that a host needs a single
 * entry point; a new area's register function has to be added here to take effect.
 */
#include "game/register_game.hpp"

#include "audio/register_audio.hpp"
#include "ballgame/engine/script/script_registry.hpp"
#include "collect/register_collect.hpp"
#include "level/register_level.hpp"
#include "progress/register_progress.hpp"
#include "scenery/register_scenery.hpp"
#include "shop/register_shop.hpp"

namespace game {

void registerAll(host::ScriptRegistry& registry) {
    registerLevelScripts(registry);
    registerCollectScripts(registry);
    registerProgressScripts(registry);
    registerShopScripts(registry);
    registerAudioScripts(registry);
    registerSceneryScripts(registry);
}

}  // namespace game
