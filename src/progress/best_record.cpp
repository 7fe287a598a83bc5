/*
 * Ranks finishes, converts play time to whole milliseconds and moves records to and from text. The
 * stored form keeps full milliseconds, while the display form rounds to hundredths, so two
 * different records can look alike on screen. Decoding is strict and yields either a complete
 * record or none.
 */
#include "progress/best_record.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace game {

bool beats(const BestRecord& run, const BestRecord& best) {
    if (run.coins != best.coins) return run.coins > best.coins;
    return run.milliseconds < best.milliseconds;
}

int32_t toMilliseconds(double seconds) {
    const double ms = std::round(seconds * 1000.0);
    if (!(ms > 0)) return 0;  // NaN too
    // Clamped before the cast, because converting a double outside the int32_t range is undefined.
    constexpr double top = std::numeric_limits<int32_t>::max();
    return ms >= top ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(ms);
}

std::string encodeBest(const BestRecord& record) {
    return "coins=" + std::to_string(record.coins) + " ms=" + std::to_string(record.milliseconds);
}

namespace {
// Reads `name=` and a non-negative decimal from the front of `text`, and drops both.
bool take(std::string_view& text, std::string_view name, int32_t& out) {
    if (text.substr(0, name.size()) != name) return false;
    text.remove_prefix(name.size());
    // from_chars would accept a leading minus, so the first character must be a digit.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Too many digits end here: 2147483648 does not fit int32_t.
    if (ec != std::errc()) return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}
}  // namespace

std::optional<BestRecord> decodeBest(std::string_view text) {
    BestRecord r;
    if (!take(text, "coins=", r.coins) || !take(text, " ms=", r.milliseconds) || !text.empty())
        return std::nullopt;
    return r;
}

std::string formatSeconds(int32_t milliseconds) {
    // Rounds to the nearest hundredth: 12345 ms gives 12350 / 10 = 1235, shown as "12.35 s". The
    // sum is 64-bit so that adding 5 near the int32_t maximum cannot overflow.
    const int64_t centis = (int64_t{milliseconds} + 5) / 10;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%02lld s", static_cast<long long>(centis / 100),
                  static_cast<long long>(centis % 100));
    return buf;
}

std::string formatCoins(int32_t coins) {
    return std::to_string(coins) + (coins == 1 ? " coin" : " coins");
}

std::string formatFinish(const BestRecord& record) {
    return formatSeconds(record.milliseconds) + ", " + formatCoins(record.coins);
}

}  // namespace game
