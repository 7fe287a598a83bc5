/*
 * Converts a path between positions in metres and one line of whole millimetres. The encoder cuts
 * and clamps what it is given, and the decoder accepts only counts and values within those same
 * limits, so encoded text reads back as long as the path had a frame.
 */
#include "progress/ghost_record.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace game {

namespace {

constexpr std::string_view kTag = "ghost1";
// Farther than any level reaches; keeps the millimetres inside 32 bits.
constexpr float kMaxMetres = 100000;

// 1.5 gives 1500. Infinity and NaN become 0, since lround has no defined result for them.
int32_t toMillimetres(float metres) {
    if (!std::isfinite(metres)) return 0;
    const float clamped = std::fmax(-kMaxMetres, std::fmin(kMaxMetres, metres));
    return static_cast<int32_t>(std::lround(clamped * 1000.0f));
}

// Reads one space-led whole number off the front of `text`.
bool take(std::string_view& text, int64_t& out) {
    if (text.empty() || text.front() != ' ') return false;
    text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars takes a minus sign but no leading space, so a doubled space fails here, as does a
    // number beyond 64 bits.
    if (ec != std::errc() || ptr == text.data()) return false;
    text.remove_prefix(static_cast<size_t>(ptr - text.data()));
    return true;
}

}  // namespace

std::string encodeGhost(const GhostRecord& record) {
    // An empty path is written as "ghost1 0", which decodeGhost refuses, so the caller checks for
    // positions first.
    const size_t n = std::min(record.positions.size(), kMaxGhostFrames);
    std::string out(kTag);
    out += ' ';
    out += std::to_string(n);
    out.reserve(out.size() + n * 24);
    for (size_t i = 0; i < n; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            out += ' ';
            out += std::to_string(toMillimetres(record.positions[i][axis]));
        }
    return out;
}

std::optional<GhostRecord> decodeGhost(std::string_view text) {
    if (text.substr(0, kTag.size()) != kTag) return std::nullopt;
    // Text such as "ghost10 5" passes the tag test but leaves "0 5", which take refuses for want
    // of a space.
    text.remove_prefix(kTag.size());
    int64_t count = 0;
    // The count is checked before the resize, so damaged text cannot ask for a huge allocation.
    if (!take(text, count) || count < 1 || count > static_cast<int64_t>(kMaxGhostFrames))
        return std::nullopt;
    GhostRecord record;
    record.positions.resize(static_cast<size_t>(count));
    const int64_t limit = static_cast<int64_t>(kMaxMetres) * 1000;
    for (host::Vec3& p : record.positions)
        for (int axis = 0; axis < 3; ++axis) {
            int64_t mm = 0;
            if (!take(text, mm) || mm < -limit || mm > limit) return std::nullopt;
            p[axis] = static_cast<float>(mm) / 1000.0f;
        }
    // Numbers beyond the count mean that count and data disagree, so the whole text is refused.
    if (!text.empty()) return std::nullopt;
    return record;
}

}  // namespace game
