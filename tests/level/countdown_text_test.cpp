// The countdown label's number: two roundings, both with halves away from zero.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "level/countdown_text.hpp"
#include "support/float_text.hpp"
#include "support/param_name.hpp"

namespace level_test {
namespace {

constexpr float kInfiniteSeconds = std::numeric_limits<float>::infinity();
const float kNaNSeconds = std::numeric_limits<float>::quiet_NaN();

struct Case {
    float seconds;
    const char* text;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << testing_support::shortestText(c.seconds);
}

class CountdownText : public ::testing::TestWithParam<Case> {};

TEST_P(CountdownText, ShowsWholeSeconds) {
    EXPECT_EQ(game::countdownText(GetParam().seconds), GetParam().text)
        << "for " << GetParam().seconds;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CountdownText,
    ::testing::Values(
        Case{99.0f - 1.0f / 60.0f, "Time : 99"}, Case{98.6f, "Time : 99"}, Case{98.5f, "Time : 99"},
        Case{98.4f, "Time : 98"}, Case{0.4f, "Time : 0"}, Case{0.5f, "Time : 1"},
        Case{2.5f, "Time : 3"},  // away from zero, not to even
        Case{0.0f, "Time : 0"}, Case{-0.0f, "Time : 0"}, Case{-0.006f, "Time : 0"},
        Case{-0.49f, "Time : 0"}, Case{-0.5f, "-Time : 1"}, Case{-0.7f, "-Time : 1"},
        Case{-1.2f, "-Time : 1"}, Case{-98.5f, "-Time : 99"},
        // Just under a half, but 0.5000000 at 7 digits: the first step decides.
        Case{0.49999997f, "Time : 1"}, Case{98.49999f, "Time : 98"},
        Case{1234567.5f, "Time : 1234568"}, Case{9999999.0f, "Time : 9999999"},
        Case{16777216.0f, "Time : 16777220"},  // 7 digits kept, the rest zeros
        Case{3.0e38f, "Time : 300000000000000000000000000000000000000"},
        // Carries: through every kept digit at 7 digits, and at the second step into a new digit.
        Case{999999.94f, "Time : 1000000"}, Case{-999999.94f, "-Time : 1000000"},
        Case{99999.99f, "Time : 100000"}, Case{9.999999f, "Time : 10"},
        // Below a half, but a half at 7 digits; a half at 7 digits rounded up at both steps.
        Case{1.4999999f, "Time : 2"}, Case{4.4999995f, "Time : 5"},
        Case{8388607.5f, "Time : 8388608"},
        // The 8th digit decides alone: 123456792 and 33554432 round down, and keep their zeros.
        Case{123456789.0f, "Time : 123456800"}, Case{33554432.0f, "Time : 33554430"},
        // The ends of the range: the smallest subnormal, and the largest float with 39 digits.
        Case{1e-45f, "Time : 0"}, Case{-1e-45f, "Time : 0"},
        Case{std::numeric_limits<float>::max(), "Time : 340282300000000000000000000000000000000"},
        Case{-std::numeric_limits<float>::max(), "-Time : 340282300000000000000000000000000000000"},
        // Not numbers: a word in place of the digits; only minus infinity is signed.
        Case{kNaNSeconds, "Time : NaN"}, Case{std::copysign(kNaNSeconds, -1.0f), "Time : NaN"},
        Case{kInfiniteSeconds, "Time : Infinity"}, Case{-kInfiniteSeconds, "-Time : Infinity"}),
    testing_support::PrintedName());

}  // namespace
}  // namespace level_test
