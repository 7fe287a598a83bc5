// The ball's path on a best finish, one position per frame, and its stored text. Positions are
// kept to the millimetre; a run longer than kMaxGhostFrames keeps its first frames only, so an
// entry stays small whatever the frame rate.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ballgame/engine/base/math.hpp"

namespace game {

// 99 seconds at 60 frames a second, with room to spare.
inline constexpr size_t kMaxGhostFrames = 6000;

struct GhostRecord {
    std::vector<host::Vec3> positions;
};

// "ghost1 N x y z x y z ...": the frame count, then each frame's position in whole millimetres.
std::string encodeGhost(const GhostRecord& record);
// Exactly the encoded form, with 1..kMaxGhostFrames frames; anything else is no record.
std::optional<GhostRecord> decodeGhost(std::string_view text);

}  // namespace game
