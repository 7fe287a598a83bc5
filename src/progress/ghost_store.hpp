// Where each level's ghost is kept: the ball's path on the best finish, a string entry under
// "ghost." and the level's scene name, beside "best." of the same level. "ghost" (a whole number)
// is the player's choice: 0 hides the ghost, anything else or nothing shows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "progress/ghost_record.hpp"

namespace host {
class Engine;
}

namespace game {

inline constexpr std::string_view kGhostKeyPrefix = "ghost.";
inline constexpr const char* kGhostShownKey = "ghost";

std::string ghostKey(std::string_view scene);

struct StoredGhost {
    std::optional<GhostRecord> ghost;
    // False when an entry that could not be read could not be kept aside either.
    bool writable = true;
};

// The level's ghost, or none. An entry that is not a ghost is reported in the error log, kept
// aside under the key with ".unreadable" (numbered when taken) and removed.
StoredGhost readGhost(host::Engine& game, std::string_view scene);

// Queued in the store's open batch when there is one; a refusal is reported in the error log.
void storeGhost(host::Engine& game, std::string_view scene, const GhostRecord& record);

bool ghostShown(host::Engine& game);

}  // namespace game
