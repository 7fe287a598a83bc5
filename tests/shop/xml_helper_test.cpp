// Writing records as XML, and reading back what was written.
#include "shop/xml_helper.hpp"
#include "shop/save_state.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>

namespace shop_test {

using namespace game;

namespace {

// Pins the exact text that Helper::Serialize writes and checks that Helper::Deserialize turns it
// back into an equal record. Expected strings are compared whole, so a change in indentation,
// attribute order or field order fails here. A second record type, Probe, shows that root and
// element names come from the record's own typeName and fields().
TEST(XmlHelperWrite, NewRecordIsNineExactLines) {
    // The root's opening tag is one line built from two literals, and no line break follows the
    // closing tag.
    EXPECT_EQ(Helper::Serialize(SaveState{}),
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
              "<SaveState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <gems>500</gems>\n"
              "  <completedLevel>0</completedLevel>\n"
              "  <colorOwned>0</colorOwned>\n"
              "  <trailOwned>0</trailOwned>\n"
              "  <activeColor>0</activeColor>\n"
              "  <activeTrail>0</activeTrail>\n"
              "</SaveState>");
}

// INT32_MIN has no positive counterpart in 32 bits, so a writer that negated the value before
// printing its digits would overflow here.
TEST(XmlHelperWrite, ExtremeAndNegativeValuesArePlainDecimals) {
    SaveState state;
    state.gems = -1;
    state.completedLevel = INT32_MIN;
    state.colorOwned = INT32_MAX;
    state.trailOwned = 5;
    state.activeColor = 9;
    state.activeTrail = -20;
    EXPECT_EQ(Helper::Serialize(state),
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
              "<SaveState xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <gems>-1</gems>\n"
              "  <completedLevel>-2147483648</completedLevel>\n"
              "  <colorOwned>2147483647</colorOwned>\n"
              "  <trailOwned>5</trailOwned>\n"
              "  <activeColor>9</activeColor>\n"
              "  <activeTrail>-20</activeTrail>\n"
              "</SaveState>");
}

TEST(XmlHelperRoundTrip, EveryFieldComesBackInItsOwnPlace) {
    // Distinct values per field, so two fields swapped in the description would show.
    const SaveState cases[] = {
        SaveState{},
        SaveState{0, 0, 0, 0, 0, 0},
        SaveState{1, 2, 3, 4, 5, 6},
        SaveState{INT32_MIN, INT32_MAX, -1, 0x40000000, 0x3FF, -7},
        SaveState{INT32_MAX, INT32_MIN, 0x155, 0x2AA, 9, 3},
    };
    // The all-zero record shows that a written 0 is read as 0 and not replaced by the default of
    // 500 gems. The text goes back in as written, a byte string labelled utf-16, so the reader
    // must not act on that label.
    for (const SaveState& state : cases) {
        const std::string text = Helper::Serialize(state);
        SCOPED_TRACE(text);
        EXPECT_EQ(Helper::Deserialize<SaveState>(text), state);
    }
}

// Any record that describes itself is stored under its own root and field names.
struct Probe {
    // Ties an element name to the member that holds its value.
    struct Field {
        const char* name;
        std::int32_t Probe::*member;
    };
    static constexpr const char* typeName = "Probe";
    // The defaults are not zero, so a field left at its default can be told from one that was
    // zeroed.
    std::int32_t speed = 7;
    std::int32_t lives = 3;
    // The order here is the order of the elements in the written text. The extra braces are for
    // the array inside std::array.
    static constexpr std::array<Field, 2> fields() {
        return {{{"speed", &Probe::speed}, {"lives", &Probe::lives}}};
    }
};

TEST(XmlHelperRoundTrip, OtherRecordTypesUseTheirOwnNames) {
    const Probe probe{-4, 12};
    const std::string text = Helper::Serialize(probe);
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
              "<Probe xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <speed>-4</speed>\n"
              "  <lives>12</lives>\n"
              "</Probe>");

    const Probe back = Helper::Deserialize<Probe>(text);
    // Probe has no operator==, so its fields are compared one by one.
    EXPECT_EQ(back.speed, -4);
    EXPECT_EQ(back.lives, 12);
    // The text has no speed element, so the member keeps its initial 7.
    EXPECT_EQ(Helper::Deserialize<Probe>("<Probe><lives>1</lives></Probe>").speed, 7);
    // The root is SaveState, not Probe, and that alone must refuse the text.
    EXPECT_THROW(Helper::Deserialize<Probe>(Helper::Serialize(SaveState{})), SaveFormatError);
}

}  // namespace
}  // namespace shop_test
