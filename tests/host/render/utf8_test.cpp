/*
 * Runs the UTF-8 decoder over a table of named byte strings and compares the code points it gives
 * with the expected ones. The table covers sequences of one to four bytes, the empty string and
 * malformed input, where a fault must turn into U+FFFD.
 */
#include "host/render/utf8.hpp"

#include <gtest/gtest.h>

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
    // googletest finds this by argument lookup, so a failing case is printed by its name.
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class DecodeUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8, GivesCodePointsOrReplacements) {
    EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected);
}

// The number of replacements matters too: C0 AF gives two, one for each byte, but E0 80 AF gives
// one for all three. The Euro literal is split because \xAC followed by 5 would be read as one
// longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeUtf8,
    ::testing::Values(Utf8Case{"Ascii", "Time : 99", U"Time : 99"},
                      Utf8Case{"TwoByteLatin1", "caf\xC3\xA9 \xC3\x9F", U"caf\u00E9 \u00DF"},
                      Utf8Case{"ThreeByteEuro",
                               "\xE2\x82\xAC"
                               "5",
                               U"\u20AC5"},
                      Utf8Case{"FourByte", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      Utf8Case{"StrayContinuation", "a\x80z", U"a\uFFFDz"},
                      Utf8Case{"TruncatedAtEnd", "ab\xE2\x82", U"ab\uFFFD"},
                      // The byte that broke the sequence starts the next character.
                      Utf8Case{"BrokenThenAscii", "\xC3(x", U"\uFFFD(x"},
                      Utf8Case{"OverlongTwoByte", "\xC0\xAF", U"\uFFFD\uFFFD"},
                      Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", U"\uFFFD"},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD"},
                      Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", U"\uFFFD"},
                      Utf8Case{"Empty", "", U""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host_render_test
