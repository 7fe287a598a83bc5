// Floating-point text is read as std::from_chars reads it, where the standard library has none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/base/decimal_text.hpp"

namespace host_core_test {
namespace {

struct DecimalCase {
    const char* text;
    std::errc ec;
    size_t used;   // characters read
    double value;  // when read
};

TEST(DecimalText, ReadsTheGeneralFormOnlyAndTellsWhereItStopped) {
    const DecimalCase cases[] = {
        {"0", std::errc(), 1, 0.0},
        {"-12.5e-1", std::errc(), 8, -1.25},
        {".5", std::errc(), 2, 0.5},
        {"3.25xyz", std::errc(), 4, 3.25},
        {"1e", std::errc(), 1, 1.0},    // an exponent without digits is not part of the number
        {"0x10", std::errc(), 1, 0.0},  // no hex: the "0" alone
        {"1e999", std::errc::result_out_of_range, 5, 0},
        {"1e-999", std::errc::result_out_of_range, 6, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"inf", std::errc::invalid_argument, 0, 0},
        {"-", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
    };
    for (const DecimalCase& c : cases) {
        const std::string text = c.text;
        double out = 42;
        const host::DecimalRead r = host::readDecimal(text.data(), text.data() + text.size(), out);
        EXPECT_EQ(r.ec, c.ec) << c.text;
        EXPECT_EQ(static_cast<size_t>(r.end - text.data()), c.used) << c.text;
        EXPECT_EQ(out, r.ec == std::errc() ? c.value : 42) << c.text << ": untouched unless read";
    }
}

TEST(DecimalText, StopsAtTheEndOfTheRangeAndReadsLongTextWhole) {
    // The range ends inside a longer buffer: the digits after it are not this number's.
    const std::string text = "12345";
    float f = 0;
    const host::DecimalRead r = host::readDecimal(text.data(), text.data() + 2, f);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(f, 12.0f);
    // Longer than any small buffer: still read whole and rounded once.
    const std::string longText = "0." + std::string(300, '0') + "1e300";
    double d = 0;
    const host::DecimalRead l =
        host::readDecimal(longText.data(), longText.data() + longText.size(), d);
    EXPECT_EQ(l.ec, std::errc());
    EXPECT_EQ(l.end, longText.data() + longText.size());
    EXPECT_DOUBLE_EQ(d, 1e-1);
}

}  // namespace
}  // namespace host_core_test
