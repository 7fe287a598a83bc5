// A level's best finish and its stored text. More coins make a better finish; among equal coins
// the shorter time wins, so a faster run never replaces one that collected more.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct BestRecord {
    int32_t coins = 0;
    int32_t milliseconds = 0;

    bool operator==(const BestRecord&) const = default;
};

bool beats(const BestRecord& run, const BestRecord& best);

// Seconds of play as whole milliseconds, rounded; negative or overlong times are clamped.
int32_t toMilliseconds(double seconds);

// "coins=5 ms=12340": readable in a trace or a bug report.
std::string encodeBest(const BestRecord& record);
// Exactly the encoded form, both numbers non-negative; anything else is no record.
std::optional<BestRecord> decodeBest(std::string_view text);

// "12.34 s"
std::string formatSeconds(int32_t milliseconds);
// "1 coin", "5 coins"
std::string formatCoins(int32_t coins);
// "12.34 s, 5 coins"
std::string formatFinish(const BestRecord& record);

}  // namespace game
