// What the window's events mean to the game: the same input a replay gives.
#include <gtest/gtest.h>

#include "app/lib/platform_input.hpp"
#include "support/test_game.hpp"

namespace app_test {
namespace {

using PE = host::platform::PlatformEvent;
using IE = host::InputEvent;

PE event(PE::Type type, const std::string& key = {}, int pointer = 0) {
    PE e;
    e.type = type;
    e.key = key;
    e.pointer = pointer;
    return e;
}

struct Meaning {
    const char* name;
    PE event;
    std::vector<std::pair<IE::Type, std::string>> expected;  // type and name
    friend void PrintTo(const Meaning& m, std::ostream* os) { *os << m.name; }
};

class WindowInput : public ::testing::TestWithParam<Meaning> {};

TEST_P(WindowInput, BecomesTheGamesInput) {
    testing_support::TestGame g;
    app::PlatformInput input;
    std::vector<IE> out;
    input.translate(GetParam().event, g->ui(), out);
    ASSERT_EQ(out.size(), GetParam().expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].type, GetParam().expected[i].first);
        EXPECT_EQ(out[i].name, GetParam().expected[i].second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    App, WindowInput,
    ::testing::Values(
        Meaning{"Escape", event(PE::Type::KeyDown, "Escape"), {{IE::Type::Back, ""}}},
        Meaning{"EscapeUp", event(PE::Type::KeyUp, "Escape"), {}},
        Meaning{"PhoneBack", event(PE::Type::KeyDown, "Back"), {{IE::Type::Back, ""}}},
        Meaning{"Space", event(PE::Type::KeyDown, "Space"), {{IE::Type::KeyDown, "Space"}}},
        Meaning{"Background", event(PE::Type::Background), {{IE::Type::Suspend, "background"}}},
        Meaning{"Foreground", event(PE::Type::Foreground), {{IE::Type::Wake, "background"}}},
        Meaning{"FocusLost", event(PE::Type::FocusLost), {{IE::Type::Suspend, "focus"}}},
        Meaning{"FocusGained", event(PE::Type::FocusGained), {{IE::Type::Wake, "focus"}}},
        Meaning{"Minimised", event(PE::Type::Minimised), {{IE::Type::Suspend, "minimise"}}},
        Meaning{"Restored", event(PE::Type::Restored), {{IE::Type::Wake, "minimise"}}},
        Meaning{"PadGone", event(PE::Type::GamepadRemoved, {}, 1), {{IE::Type::PadGone, ""}}},
        Meaning{"Resized", event(PE::Type::Resized), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowInputPad, TheTwoStickAxesMakeOneStickPerPad) {
    testing_support::TestGame g;
    app::PlatformInput input;
    std::vector<IE> out;
    PE axis = event(PE::Type::GamepadAxis, {}, 1);
    axis.axis = 0;
    axis.value = 0.5f;
    input.translate(axis, g->ui(), out);
    axis.axis = 1;
    axis.value = 1;  // SDL's down
    input.translate(axis, g->ui(), out);
    PE other = event(PE::Type::GamepadAxis, {}, 2);
    other.axis = 1;
    other.value = -1;
    input.translate(other, g->ui(), out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].type, IE::Type::PadAxis);
    EXPECT_EQ(out[1].pointer, 1);
    EXPECT_EQ(host::Vec2(out[1].x, out[1].y), host::Vec2(0.5f, -1));
    EXPECT_EQ(out[2].pointer, 2);
    EXPECT_EQ(host::Vec2(out[2].x, out[2].y), host::Vec2(0, 1));
}

}  // namespace
}  // namespace app_test
