// What the window's events mean to the game: the same input a replay gives, with the same
// result.
#include <gtest/gtest.h>

#include <set>

#include "app/lib/input_script.hpp"
#include "host/core/input_router.hpp"
#include "level/ball_controller.hpp"
#include "level/joybutton.hpp"
#include "support/test_game.hpp"

namespace app_test {
namespace {

using PE = host::platform::PlatformEvent;
using IE = host::InputEvent;

// Only the type, key and pointer are set here. A case that needs a button, an axis or a value
// fills it in on the returned copy, as PadEast and padAxis do.
PE event(PE::Type type, const std::string& key = {}, int pointer = 0) {
    PE e;
    e.type = type;
    e.key = key;
    e.pointer = pointer;
    return e;
}

// One row of the table: a window event and the inputs it must become, in order. An empty
// `expected` is a demand too: the release of Escape, for one, must give no input at all.
struct Meaning {
    const char* name;
    PE event;
    std::vector<std::pair<IE::Type, std::string>> expected;  // type and name
    friend void PrintTo(const Meaning& m, std::ostream* os) { *os << m.name; }
};

class WindowInput : public ::testing::TestWithParam<Meaning> {};

TEST_P(WindowInput, BecomesTheGamesInput) {
    testing_support::TestGame g;
    std::vector<IE> out;
    g->input().translate(GetParam().event, out);
    // This has to be an ASSERT: the loop below indexes `expected` by the size of `out`, so with
    // unequal sizes it could read past the end.
    ASSERT_EQ(out.size(), GetParam().expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].type, GetParam().expected[i].first);
        EXPECT_EQ(out[i].name, GetParam().expected[i].second);
    }
}

// Suspend and Wake carry the same cause name in each pair, such as "focus" for FocusLost and
// FocusGained, so that a wake lifts the cause its partner set. The lambda at the end makes the
// row's name part of the test's name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    App, WindowInput,
    ::testing::Values(
        Meaning{"Escape", event(PE::Type::KeyDown, "Escape"), {{IE::Type::Back, ""}}},
        Meaning{"EscapeUp", event(PE::Type::KeyUp, "Escape"), {}},
        Meaning{"PhoneBack", event(PE::Type::KeyDown, "Back"), {{IE::Type::Back, ""}}},
        Meaning{"Space", event(PE::Type::KeyDown, "Space"), {{IE::Type::KeyDown, "Space"}}},
        Meaning{"F11", event(PE::Type::KeyDown, "F11"), {{IE::Type::KeyDown, "F11"}}},
        Meaning{"PadSouth", event(PE::Type::GamepadButtonDown), {{IE::Type::PadDown, ""}}},
        Meaning{"PadEast",
                [] {
                    // event() takes no button, so it is set afterwards. Button 1 must give
                    // nothing, whereas PadSouth, which leaves the button at its default, gives
                    // PadDown.
                    PE e = event(PE::Type::GamepadButtonDown);
                    e.button = 1;
                    return e;
                }(),
                {}},
        Meaning{"Quit", event(PE::Type::Quit), {}},
        Meaning{"Background", event(PE::Type::Background), {{IE::Type::Suspend, "background"}}},
        Meaning{"Foreground", event(PE::Type::Foreground), {{IE::Type::Wake, "background"}}},
        Meaning{"FocusLost", event(PE::Type::FocusLost), {{IE::Type::Suspend, "focus"}}},
        Meaning{"FocusGained", event(PE::Type::FocusGained), {{IE::Type::Wake, "focus"}}},
        Meaning{"Minimised", event(PE::Type::Minimised), {{IE::Type::Suspend, "minimise"}}},
        Meaning{"Restored", event(PE::Type::Restored), {{IE::Type::Wake, "minimise"}}},
        Meaning{"PadGone", event(PE::Type::GamepadRemoved, {}, 1), {{IE::Type::PadGone, ""}}},
        Meaning{"Resized", event(PE::Type::Resized), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A window reports one axis at a time, while the game wants a whole stick. The router therefore
// has to remember each pad's other axis between calls, which is why the three events go through
// one game and one `out`.
TEST(WindowInputPad, TheTwoStickAxesMakeOneStickPerPad) {
    testing_support::TestGame g;
    std::vector<IE> out;
    PE axis = event(PE::Type::GamepadAxis, {}, 1);
    axis.axis = 0;
    axis.value = 0.5f;
    g->input().translate(axis, out);
    axis.axis = 1;
    axis.value = 1;  // SDL's down
    g->input().translate(axis, out);
    PE other = event(PE::Type::GamepadAxis, {}, 2);
    other.axis = 1;
    other.value = -1;
    g->input().translate(other, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].type, IE::Type::PadAxis);
    EXPECT_EQ(out[1].pointer, 1);
    // The 0.5 was reported by the first event and kept; the second event's 1 arrives as -1 because
    // up is positive in the game.
    EXPECT_EQ(host::Vec2(out[1].x, out[1].y), host::Vec2(0.5f, -1));
    EXPECT_EQ(out[2].pointer, 2);
    // Pad 2 has moved only its vertical axis. An x of 0.5 here would mean that the pads share
    // their remembered axes.
    EXPECT_EQ(host::Vec2(out[2].x, out[2].y), host::Vec2(0, 1));
}

// A level after a few frames of input: what the player would see of it.
struct LevelState {
    bool paused = false;
    std::set<std::string> suspended;
    float horizontal = 0, vertical = 0;
    bool jumpHeld = false;
    std::vector<std::string> keys;
    host::Vec3 ball{0};
    // Compares every field, floats exactly. That works because both runs step the same frames from
    // the same start, so equal input has to give equal numbers. A field added to the struct joins
    // the comparison by itself.
    bool operator==(const LevelState&) const = default;
    friend void PrintTo(const LevelState& s, std::ostream* os) {
        *os << "paused " << s.paused << ", " << s.suspended.size() << " causes, stick ("
            << s.horizontal << ", " << s.vertical << "), jump " << s.jumpHeld << ", "
            << s.keys.size() << " keys, ball (" << s.ball.x << ", " << s.ball.y << ", " << s.ball.z
            << ")";
    }
};

// Frames 0 to 19 are played. An event placed at 20 or later would never be delivered; the latest
// in the table is at 9, which leaves time for its effect to show.
constexpr int kPlayedFrames = 20;

LevelState stateOf(testing_support::TestGame& g) {
    LevelState s;
    s.paused = g->paused();
    // Causes are asked for by name, so a new one has to be added here before the comparison can
    // notice it.
    for (const char* cause : {"background", "focus", "minimise"})
        if (g->suspended(cause)) s.suspended.insert(cause);
    // Where the joystick, the button or the ball is not found, its fields keep their defaults
    // instead of failing the test.
    if (auto* j = g->ui().joystick()) {
        s.horizontal = j->horizontal();
        s.vertical = j->vertical();
    }
    if (auto* b = g->findObjectOfType<game::Joybutton>()) s.jumpHeld = b->Pressed;
    s.keys = g->keyboard().heldKeys();
    if (auto* ball = g->findObjectOfType<game::MyScript>()) s.ball = ball->entity().position();
    return s;
}

// Frame by frame: what an input script says, or what a window reports, from frame 0 on.
LevelState playScript(const std::string& text) {
    testing_support::TestGame g;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function has
    // a result.
    EXPECT_TRUE(g.load("Level 1"));
    app::InputScript script;
    std::string error;
    EXPECT_TRUE(script.parse(text, "test", error)) << error;
    for (int f = 0; f < kPlayedFrames; ++f) {
        // Events are queued before the frame runs, so those of frame f are there for frame f.
        // playWindow keeps the same order; a shift of one frame between the two would move the
        // ball differently.
        if (auto it = script.events.find(f); it != script.events.end())
            for (const IE& e : it->second) g->input().queue(e);
        g.frames(1);
    }
    return stateOf(g);
}

// The window's counterpart of playScript. The whole list is searched on each frame, so the pairs
// need not be sorted, but events of one frame are translated in list order.
LevelState playWindow(const std::vector<std::pair<int, PE>>& events) {
    testing_support::TestGame g;
    EXPECT_TRUE(g.load("Level 1"));
    for (int f = 0; f < kPlayedFrames; ++f) {
        std::vector<IE> given;
        for (const auto& [frame, e] : events)
            if (frame == f) g->input().translate(e, given);
        for (const IE& e : given) g->input().queue(e);
        g.frames(1);
    }
    return stateOf(g);
}

// An axis event of pad 0, the pad that the scripts call "pad 0". Vertical values have the opposite
// sign to a script's: padAxis(1, 1) matches the -1 in "axis 0.5 -1".
PE padAxis(int axis, float value) {
    PE e = event(PE::Type::GamepadAxis);
    e.axis = axis;
    e.value = value;
    return e;
}

struct SameAction {
    const char* name;
    std::string script;
    std::vector<std::pair<int, PE>> window;
    friend void PrintTo(const SameAction& a, std::ostream* os) { *os << a.name; }
};

class ScriptAndWindow : public ::testing::TestWithParam<SameAction> {};

// Each case plays three fresh games: the script, the window events and an idle run. Without the
// idle run, input that both routes ignored would pass as equal.
TEST_P(ScriptAndWindow, GiveTheSameGame) {
    const LevelState script = playScript(GetParam().script);
    EXPECT_EQ(script, playWindow(GetParam().window));
    EXPECT_NE(script, playScript("")) << "the input changed nothing";
}

// JumpKey and SuspendAndWake take back their input before the last frame, so they can differ from
// the idle run only by what the input left behind. EscapeKey shows that the script's single "key"
// line stands for a press and a release one frame later.
INSTANTIATE_TEST_SUITE_P(
    App, ScriptAndWindow,
    ::testing::Values(
        SameAction{"Steer",
                   "2 keydown Left\n2 keydown W\n",
                   {{2, event(PE::Type::KeyDown, "Left")}, {2, event(PE::Type::KeyDown, "W")}}},
        SameAction{"JumpKey",
                   "3 keydown Space\n8 keyup Space\n",
                   {{3, event(PE::Type::KeyDown, "Space")}, {8, event(PE::Type::KeyUp, "Space")}}},
        SameAction{
            "PadJumpAndStick",
            "1 pad 0 axis 0.5 -1\n4 pad 0 down\n",
            {{1, padAxis(0, 0.5f)}, {1, padAxis(1, 1)}, {4, event(PE::Type::GamepadButtonDown)}}},
        SameAction{"Back", "5 back\n", {{5, event(PE::Type::KeyDown, "Escape")}}},
        SameAction{
            "EscapeKey",
            "5 key Escape\n",
            {{5, event(PE::Type::KeyDown, "Escape")}, {6, event(PE::Type::KeyUp, "Escape")}}},
        SameAction{"Suspend",
                   "2 keydown Right\n4 suspend minimise\n",
                   {{2, event(PE::Type::KeyDown, "Right")}, {4, event(PE::Type::Minimised)}}},
        SameAction{"SuspendAndWake",
                   "4 suspend focus\n9 wake focus\n",
                   {{4, event(PE::Type::FocusLost)}, {9, event(PE::Type::FocusGained)}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_test
