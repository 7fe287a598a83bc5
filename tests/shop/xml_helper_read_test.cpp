// Reading saved text: what the reader accepts, and what it refuses instead of guessing.
#include "shop/save_state.hpp"
#include "shop/xml_helper.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <type_traits>
#include <vector>

namespace shop_test {

using namespace game;

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Feeds hand-written XML to Helper::Deserialize<SaveState> and checks both outcomes: the record
// that comes back, or the SaveFormatError and its wording. Most cases sit in tables, where root()
// wraps a body in the expected root element and a loop runs each row under its label. Accepted
// rows compare whole records, so a field the text leaves out must hold its default. Refused rows
// look for fragments of the message, while the last two tests pin one full message and the
// shortening of another.
std::string root(const std::string& body) {
    return "<SaveState>" + body + "</SaveState>";
}

// Starts from a default record, so a row using it also checks that the fields missing from its
// text keep their defaults.
SaveState withGems(std::int32_t gems) {
    SaveState state;
    state.gems = gems;
    return state;
}

struct Accepted {
    const char* label;
    std::string text;
    SaveState expected;
};

TEST(XmlHelperRead, AcceptsEquivalentForms) {
    // The values follow the field order gems, completedLevel, colorOwned, trailOwned, activeColor,
    // activeTrail. They differ from each other and from the defaults, so a value that lands in the
    // wrong field, or is not read at all, shows.
    const SaveState full{42, 1, 5, 8, 2, 3};
    const std::string declared =
        "<gems>42</gems><completedLevel>1</completedLevel><colorOwned>5</colorOwned>"
        "<trailOwned>8</trailOwned><activeColor>2</activeColor><activeTrail>3</activeTrail>";
    // Only direct children of the root count as fields: the <gems>9</gems> inside <extra> is
    // neither the value nor a duplicate of it. The pieces of one value are joined before it is
    // parsed, so "4", a comment and "2" give 42, and &#52; is the digit 4. An empty root is a
    // valid record with every default, including 500 gems. Declaring unused namespace prefixes
    // changes nothing, but a gems element that is itself in a namespace is skipped like an unknown
    // one.
    const std::vector<Accepted> cases = {
        {"only gems", root("<gems>42</gems>"), SaveState{42, 0, 0, 0, 0, 0}},
        {"empty root", "<SaveState/>", SaveState{}},
        {"empty root, open and close", root(""), SaveState{}},
        {"no declaration, no namespaces", root(declared), full},
        {"another encoding label",
         "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>" +
             root("<note>\xC3\xA9</note>" + declared),
         full},
        {"namespace declarations in another order",
         "<?xml version=\"1.0\"?>\n<SaveState xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns=\"\">" +
             declared + "</SaveState>",
         full},
        {"another order, unknown elements",
         root("<activeTrail>3</activeTrail><extra a=\"1\"><gems>9</gems></extra>"
              "<colorOwned>5</colorOwned><trailOwned>8</trailOwned><gems>42</gems>"
              "<activeColor>2</activeColor><completedLevel>1</completedLevel><z/>"),
         full},
        {"white space and comments",
         "\r\n<SaveState>\r\n\t<!-- kept by hand -->\r\n\t<gems>\n 42\t</gems>  "
         "<completedLevel> 1 </completedLevel><colorOwned>5</colorOwned>\n"
         "<trailOwned>8</trailOwned><activeColor>2</activeColor><activeTrail>3</activeTrail>\n"
         "</SaveState>\n",
         full},
        {"value split by a comment", root("<gems>4<!-- x -->2</gems>"), withGems(42)},
        {"value in CDATA", root("<gems><![CDATA[42]]></gems>"), withGems(42)},
        {"character reference", root("<gems>&#52;2</gems>"), withGems(42)},
        {"plus sign", root("<gems>+42</gems>"), withGems(42)},
        {"leading zeros", root("<gems>0042</gems>"), withGems(42)},
        {"negative zero", root("<gems>-0</gems>"), withGems(0)},
        {"32-bit limits", root("<gems>-2147483648</gems><colorOwned>2147483647</colorOwned>"),
         SaveState{INT32_MIN, 0, INT32_MAX, 0, 0, 0}},
        {"field names in a namespace are other elements",
         root("<gems xmlns=\"urn:other\">1</gems><o:gems xmlns:o=\"urn:other\">2</o:gems>"),
         SaveState{}},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Helper::Deserialize<SaveState>(c.text), c.expected);
    }
}

// A handler for std::runtime_error must also catch a refused text, so this base class is part of
// what callers may rely on.
static_assert(std::is_base_of_v<std::runtime_error, SaveFormatError>);

// Each string in messageParts must occur somewhere in the message, in any order, so the wording
// around them can change without breaking the row.
struct Refused {
    const char* label;
    std::string text;
    std::vector<std::string> messageParts;
};

// Faults of the document as a whole must raise an error; falling back to a default record would
// look like a new save.
TEST(XmlHelperRead, RefusesTextThatIsNotARecord) {
    // Byte positions count from 0 and point at an element's name, not its '<'. In the "field
    // twice" row the root tag takes 11 bytes and the first field 14, so the second '<' is at 25
    // and its name at 26. Text and NUL are reported where they stand, at 12, right after the 12
    // bytes of <SaveState/>. The NUL row passes its length of 16 because a string built from the
    // bare literal would end at the NUL.
    const std::vector<Refused> cases = {
        {"empty text", "", {"no root element"}},
        {"white space only", " \n ", {"no root element"}},
        {"not XML", "gems=500", {"not well-formed", "text outside the root element"}},
        {"cut short", "<SaveState><gems>500</gems>", {"not well-formed", "at byte"}},
        {"mismatched tags",
         root("<gems>500</gem>"),
         {"not well-formed", "Start-end tags mismatch", "at byte"}},
        {"bare less-than", root("<gems>1 < 2</gems>"), {"not well-formed", "at byte"}},
        {"two roots", "<SaveState/><SaveState/>", {"second root element <SaveState> at byte 13"}},
        {"text after the root", "<SaveState/>junk", {"text outside the root element at byte 12"}},
        {"declaration after the root",
         "<SaveState/><?xml version=\"1.0\"?>",
         {"declaration not at the start"}},
        {"NUL byte after the root",
         std::string("<SaveState/>\0<x>", 16),
         {"NUL character at byte 12"}},
        {"other root",
         "<Save><gems>1</gems></Save>",
         {"root element <Save>, expected <SaveState>"}},
        {"prefixed root", "<p:SaveState xmlns:p=\"urn:x\"/>", {"root element <p:SaveState>"}},
        {"root in a default namespace",
         "<SaveState xmlns=\"urn:x\"><gems>1</gems></SaveState>",
         {"namespace \"urn:x\"", "expected no namespace"}},
        {"field twice",
         root("<gems>1</gems><gems>2</gems>"),
         {"<gems> at byte 26 appears a second time"}},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            Helper::Deserialize<SaveState>(c.text);
            // Reached only when the text was accepted. The failure is not fatal, so later rows
            // still run; an exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const SaveFormatError& error) {
            for (const std::string& part : c.messageParts) {
                EXPECT_THAT(error.what(), HasSubstr(part));
            }
        }
    }
}

// A field may be absent, but one that is present must hold a whole decimal number and nothing
// else.
TEST(XmlHelperRead, RefusesFieldsThatAreNotInt32) {
    // Form and range give different messages: 2147483648 is one above INT32_MAX and is called out
    // of range, while 1.5 is not an integer at all. C3 A9 is one letter in UTF-8, and the message
    // must repeat those two bytes unchanged despite the iso-8859-1 label. In the last row a good
    // gems value does not save the record from a bad later field.
    const std::vector<Refused> cases = {
        {"empty element", root("<gems/>"), {"<gems>", "is empty"}},
        {"white space only", root("<gems>  </gems>"), {"<gems>", "is empty"}},
        {"fraction", root("<gems>1.5</gems>"), {"\"1.5\", not a 32-bit integer"}},
        {"hexadecimal", root("<gems>0x10</gems>"), {"\"0x10\", not a 32-bit integer"}},
        {"trailing garbage", root("<gems>12abc</gems>"), {"\"12abc\""}},
        {"two numbers", root("<gems>1 2</gems>"), {"\"1 2\""}},
        {"word", root("<gems>five</gems>"), {"\"five\""}},
        {"sign only", root("<gems>-</gems>"), {"\"-\""}},
        {"two signs", root("<gems>+-5</gems>"), {"\"+-5\""}},
        {"space after sign", root("<gems>- 5</gems>"), {"\"- 5\""}},
        {"exponent", root("<gems>1e3</gems>"), {"\"1e3\""}},
        {"above range", root("<gems>2147483648</gems>"), {"\"2147483648\", out of 32-bit"}},
        {"below range", root("<gems>-2147483649</gems>"), {"\"-2147483649\", out of 32-bit"}},
        {"element inside", root("<gems><n>5</n></gems>"), {"<gems> at byte 12 holds element <n>"}},
        {"encoding label does not change how bytes are read",
         "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>" + root("<gems>1\xC3\xA9</gems>"),
         {"\"1\xC3\xA9\", not a 32-bit integer"}},
        {"later field",
         root("<gems>1</gems><activeTrail>x</activeTrail>"),
         {"<activeTrail>", "\"x\""}},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            Helper::Deserialize<SaveState>(c.text);
            ADD_FAILURE() << "no error";
        } catch (const SaveFormatError& error) {
            for (const std::string& part : c.messageParts) {
                EXPECT_THAT(error.what(), HasSubstr(part));
            }
        }
    }
}

TEST(XmlHelperRead, FieldErrorSaysWhichElementWhereAndWhat) {
    try {
        Helper::Deserialize<SaveState>(root("<gems>1.5</gems>"));
        FAIL() << "no error";
    } catch (const SaveFormatError& error) {
        // The position is 12 because the 11 bytes of <SaveState> and the '<' come before the name.
        EXPECT_STREQ(error.what(),
                     "SaveState field <gems> at byte 12 holds \"1.5\", not a 32-bit integer");
    }
}

TEST(XmlHelperRead, LongBadTextIsShortenedInTheMessage) {
    // Digits alone are well-formed as a number, so this text must fail on range rather than on
    // form.
    const std::string digits(5000, '9');
    try {
        Helper::Deserialize<SaveState>(root("<gems>" + digits + "</gems>"));
        FAIL() << "no error";
    } catch (const SaveFormatError& error) {
        const std::string message = error.what();
        // The dots stand before the closing quote, which marks the quoted text as cut.
        EXPECT_THAT(message, AllOf(HasSubstr("<gems>"), HasSubstr("...\""),
                                   HasSubstr("out of 32-bit integer range")));
        EXPECT_LT(message.size(), 200u);
    }
}

}  // namespace
}  // namespace shop_test
