// A level's best finish: which finish beats which, its stored text and how it is shown.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "progress/best_record.hpp"

namespace progress_test {
namespace {

using game::BestRecord;

// Checks how a finish is compared, stored as text, shown and converted from seconds, calling the
// record functions directly with no game loaded. A table of run and best pairs drives the
// comparison, and each row's text labels its failure. The other tests send records through
// encoding and back, then pin rounding and limits at their edges.
struct BeatsCase {
    const char* what;
    BestRecord run, best;
    bool beats;
};

TEST(BestRecord, MoreCoinsWinThenTheShorterTime) {
    const BeatsCase cases[] = {
        {"more coins, slower", {5, 30000}, {4, 10000}, true},
        {"fewer coins, faster", {3, 1000}, {4, 10000}, false},
        {"same coins, faster", {4, 9999}, {4, 10000}, true},
        {"same coins, slower", {4, 10001}, {4, 10000}, false},
        {"a tie keeps the stored best", {4, 10000}, {4, 10000}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(game::beats(c.run, c.best), c.beats) << c.what;
}

TEST(BestRecord, TextRoundTripsAndOnlyItsExactFormReads) {
    for (const BestRecord r : {BestRecord{0, 0}, BestRecord{7, 12340},
                               BestRecord{std::numeric_limits<int32_t>::max(), 99000}}) {
        const std::optional<BestRecord> back = game::decodeBest(game::encodeBest(r));
        // An ASSERT, because the next line dereferences the optional and an empty one must end the
        // test first.
        ASSERT_TRUE(back) << game::encodeBest(r);
        EXPECT_EQ(*back, r);
    }
    EXPECT_EQ(game::encodeBest({5, 12340}), "coins=5 ms=12340");
    // Field order, letter case, single spaces and unsigned digits all belong to the form. The
    // eleven-digit count lies beyond the int32_t maximum of 2147483647.
    for (const char* bad :
         {"", "coins=5", "ms=1 coins=5", "coins=-1 ms=3", "coins=+1 ms=3", "coins=1 ms=-3",
          "coins=5 ms=12 ", " coins=5 ms=12", "coins=5  ms=12", "coins=5 ms=12x", "coins= ms=12",
          "coins=99999999999 ms=1", "Coins=5 ms=12", "<best/>"})
        EXPECT_FALSE(game::decodeBest(bad)) << '"' << bad << '"';
}

TEST(BestRecord, TimesRoundToHundredthsOfASecond) {
    // Half a hundredth rounds up: 12345 ms gives 12.35 and 59995 ms carries to 60.00, still in
    // seconds. At the int32_t maximum, adding 5 before dividing by 10 would overflow in 32 bits.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0.00 s"},
        {4, "0.00 s"},
        {5, "0.01 s"},
        {2550, "2.55 s"},
        {12345, "12.35 s"},
        {59994, "59.99 s"},
        {59995, "60.00 s"},
        {99000, "99.00 s"},
        {std::numeric_limits<int32_t>::max(), "2147483.65 s"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(game::formatSeconds(ms), text) << ms;
    EXPECT_EQ(game::formatCoins(0), "0 coins");
    EXPECT_EQ(game::formatCoins(1), "1 coin");
    EXPECT_EQ(game::formatCoins(12), "12 coins");
    EXPECT_EQ(game::formatFinish({1, 2550}), "2.55 s, 1 coin");
}

TEST(BestRecord, SecondsBecomeWholeMillisecondsWithinRange) {
    EXPECT_EQ(game::toMilliseconds(47.0 / 60.0), 783);
    // 1.0005 s is 1000.5 ms, which rounds up, while 47 frames are 783.33 ms and round down.
    EXPECT_EQ(game::toMilliseconds(1.0005), 1001);
    EXPECT_EQ(game::toMilliseconds(0), 0);
    EXPECT_EQ(game::toMilliseconds(-0.5), 0);
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so these inputs
    // need handling before the cast.
    EXPECT_EQ(game::toMilliseconds(std::nan("")), 0);
    EXPECT_EQ(game::toMilliseconds(1e12), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace progress_test
