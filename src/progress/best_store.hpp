// Where each level's best finish is kept: a string entry of the settings store under a key of
// its own, "best." and the level's scene name, apart from the progress and save keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "progress/best_record.hpp"

namespace host {
class Engine;
}

namespace game {

inline constexpr std::string_view kBestKeyPrefix = "best.";

std::string bestKey(std::string_view scene);

struct StoredBest {
    std::optional<BestRecord> best;
    // False when an entry that could not be read could not be kept aside either: writing over
    // it would lose it.
    bool writable = true;
};

// The level's best, or none. An entry that is not a best record is reported in the error log,
// kept aside under the key with ".unreadable" (numbered when taken) and removed, so the level
// reads as not finished and the next finish is stored.
StoredBest readBest(host::Engine& game, std::string_view scene);

// A store that refuses the write is reported in the error log.
void storeBest(host::Engine& game, std::string_view scene, const BestRecord& record);

}  // namespace game
