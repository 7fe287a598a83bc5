/*
 * Registers the pickup and counter scripts by name, and exposes the two static counters to the
 * registry for reading and resetting.
 */
#include "collect/register_collect.hpp"

#include <cstdint>

#include "ballgame/engine/script/script_registry.hpp"
#include "collect/coin_gem.hpp"
#include "collect/coins_manager.hpp"
#include "collect/coins_pickup.hpp"
#include "collect/score_gem.hpp"
#include "collect/scoring_system.hpp"

namespace game {

void registerCollectScripts(host::ScriptRegistry& registry) {
    registry.add<CoinsPickUp>("CoinsPickUp");
    registry.add<ColectGems1>("ColectGems1");
    registry.add<ColectGem1>("ColectGem1");
    registry.add<ColectGems2>("ColectGems2");
    registry.add<CoinsManager>("CoinsManager");
    registry.add<ScoringSystem>("ScoringSystem");
    // The lambda reads the counter when called, not at registration, and widens it to 64 bits.
    registry.addCounter("Coins", [] { return int64_t{CoinsManager::Coins}; });
    registry.addCounter("theScore", [] { return int64_t{ScoringSystem::theScore}; });
    // Both counters are static, so they would otherwise carry over from one run to the next.
    registry.addReset([] {
        CoinsManager::Coins = 0;
        ScoringSystem::theScore = 0;
    });
}

}  // namespace game
