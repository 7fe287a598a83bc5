// The scripted input a replay plays: every verb, recorded events read back, bad lines named.
#include "app/lib/input_script.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/param_name.hpp"

namespace app_test {
namespace {

using T = host::InputEvent::Type;

// One short script is parsed once and then looked up frame by frame. Back, suspend, wake and
// gamepad events are not in it; they go through the recorder in the next test.
TEST(InputScriptParser, ReadsEveryVerbWithCommentsAndBlankLines) {
    app::InputScript s;
    std::string error;
    // Frame 6 is left without a line on purpose, so whatever turns up there must come from the key
    // tap in frame 5. ASSERT stops the test on a refused script, before the lookups below rely on
    // its frames.
    ASSERT_TRUE(
        s.parse("# a replay\n"
                "\n"
                "0 axis 0 1   # forward\n"
                "2 press JumpButton\n"
                "3 release JumpButton\n"
                "4 click Next Button\n"
                "5 key Space\n"
                "7 keydown Left\n"
                "8 keyup Left\n"
                "9 pointer down 1 200.5 520\n"
                "10 dt 0.05\n",
                "t.txt", error))
        << error;
    // Events are looked up by frame number. A size of 1 shows that the comment line and the blank
    // line before it added nothing to frame 0.
    ASSERT_EQ(s.events.at(0).size(), 1u);
    EXPECT_EQ(s.events.at(0)[0].type, T::Axis);
    // The two axis numbers are x, then y: "0 axis 0 1" gives y = 1, and the trailing "# forward"
    // is dropped.
    EXPECT_FLOAT_EQ(s.events.at(0)[0].y, 1.0f);
    EXPECT_EQ(s.events.at(2)[0].type, T::Press);
    EXPECT_EQ(s.events.at(2)[0].name, "JumpButton");
    EXPECT_EQ(s.events.at(3)[0].type, T::Release);
    EXPECT_EQ(s.events.at(4)[0].name, "Next Button");  // the rest of the line
    // "key" is a tap: down in its frame, up in the next.
    EXPECT_EQ(s.events.at(5)[0].type, T::KeyDown);
    EXPECT_EQ(s.events.at(6)[0].type, T::KeyUp);
    EXPECT_EQ(s.events.at(7)[0].type, T::KeyDown);
    EXPECT_EQ(s.events.at(8)[0].type, T::KeyUp);
    EXPECT_EQ(s.events.at(9)[0].type, T::PointerDown);
    // The first number after "down" is the pointer ID, and the next two are the position: 1, then
    // (200.5, 520).
    EXPECT_EQ(s.events.at(9)[0].pointer, 1);
    EXPECT_EQ(s.events.at(9)[0].position, host::Vec2(200.5f, 520));
    // A dt line is kept in frameSteps, apart from the events, yet it still counts towards
    // lastFrame: frame 10 holds nothing else.
    EXPECT_FLOAT_EQ(s.frameSteps.at(10), 0.05f);
    EXPECT_EQ(s.lastFrame, 10);
}

// What the window records, a headless run reads back as the same events.
TEST(InputScriptParser, RecordedLifecycleAndGamepadEventsReadBackTheSame) {
    // Sets just the fields compared below; x and y stay 0 for events that carry no axis values.
    auto make = [](T type, int pointer, const std::string& name, float x = 0, float y = 0) {
        host::InputEvent e;
        e.type = type;
        e.pointer = pointer;
        e.name = name;
        e.x = x;
        e.y = y;
        return e;
    };
    // The index in this list doubles as the frame number: Back is recorded in frame 0, PadGone in
    // frame 7. One event per frame lets the read-back be matched by index.
    const std::vector<host::InputEvent> events{make(T::Back, 0, ""),
                                               make(T::Suspend, 0, "background"),
                                               make(T::Wake, 0, "focus"),
                                               make(T::Suspend, 0, "minimise"),
                                               make(T::PadAxis, 2, "", 0.25f, -1),
                                               make(T::PadDown, 2, ""),
                                               make(T::PadUp, 2, ""),
                                               make(T::PadGone, 2, "")};
    app::InputRecorder recorder;
    for (size_t i = 0; i < events.size(); ++i) recorder.event(static_cast<int64_t>(i), events[i]);
    app::InputScript s;
    std::string error;
    // The recorder's text goes straight into the parser, so a change to the written form on one
    // side alone fails here, with the text printed.
    ASSERT_TRUE(s.parse(recorder.text(), "rec.txt", error)) << error << "\n" << recorder.text();
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& got = s.events.at(static_cast<int64_t>(i));
        // Must stop the test on a wrong count, since the lines below index the first event.
        ASSERT_EQ(got.size(), 1u) << i;
        EXPECT_EQ(got[0].type, events[i].type) << i;
        EXPECT_EQ(got[0].name, events[i].name) << i;
        EXPECT_EQ(got[0].pointer, events[i].pointer) << i;
        // Exact comparison works because 0.25 and -1 have exact binary values; a value such as 0.1
        // would also test how many digits are written.
        EXPECT_EQ(got[0].x, events[i].x) << i;
        EXPECT_EQ(got[0].y, events[i].y) << i;
    }
}

// One script line that must be refused, and how its error must begin.
struct BadLine {
    const char* text;
    const char* message;  // expected, with the line number
};

// GoogleTest finds this by argument type, so it has to stay in BadLine's namespace. It prints the
// script line up to its newline instead of the struct's raw contents.
void PrintTo(const BadLine& c, std::ostream* os) {
    const std::string line = c.text;
    *os << line.substr(0, line.find('\n'));
}

class InputScriptRefusal : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptRefusal, NamesTheFileAndLine) {
    app::InputScript s;
    std::string error;
    EXPECT_FALSE(s.parse(std::string("# ok\n0 axis 0 0\n") + GetParam().text, "r.txt", error));
    // rfind from position 0 is a prefix test, so a case may give just the start of the message:
    // "r.txt:3: '1.5'" matches whatever wording follows.
    EXPECT_EQ(error.rfind(GetParam().message, 0), 0u) << error;
}

// Several cases sit right beside an accepted form: 1000000001 is one past the last frame allowed,
// Key035 differs from Key35 by a zero, and "w" from "W" by case. 1e39 is too large for a float,
// and 1e-50 becomes 0 in one, which dt refuses just as it does a plain 0.
INSTANTIATE_TEST_SUITE_P(
    Host, InputScriptRefusal,
    ::testing::Values(
        BadLine{"x press A\n", "r.txt:3: 'x' is not a frame"},
        BadLine{"-1 press A\n", "r.txt:3: '-1'"}, BadLine{"1.5 press A\n", "r.txt:3: '1.5'"},
        BadLine{"3 jump\n", "r.txt:3: unknown verb 'jump'"},
        BadLine{"3 axis 2 0\n", "r.txt:3: axis values"},
        BadLine{"3 axis 1\n", "r.txt:3: axis takes"}, BadLine{"3 press\n", "r.txt:3: press needs"},
        BadLine{"3 key\n", "r.txt:3: key takes"},
        BadLine{"3 pointer tap 1 0 0\n", "r.txt:3: pointer"},
        BadLine{"3 dt 0\n", "r.txt:3: dt takes"}, BadLine{"3 back now\n", "r.txt:3: back takes"},
        BadLine{"3 suspend\n", "r.txt:3: suspend takes"},
        BadLine{"3 wake lunch\n", "r.txt:3: wake takes"},
        BadLine{"3 pad 0 axis 0 2\n", "r.txt:3: axis values"},
        BadLine{"3 pad -1 down\n", "r.txt:3: pad takes"},
        BadLine{"3 pad 0 wiggle\n", "r.txt:3: pad takes"},
        BadLine{"3 pad 0 down 1\n", "r.txt:3: pad takes"},
        BadLine{"3 pad 1e12 down\n", "r.txt:3: pad takes"},
        // Numbers beyond what the casts can hold.
        BadLine{"1e19 press A\n", "r.txt:3: '1e19' is not a frame"},
        BadLine{"1e30 key Space\n", "r.txt:3: '1e30'"},
        BadLine{"1000000001 key Space\n", "r.txt:3: '1000000001'"},
        BadLine{"3 pointer down 1e12 0 0\n", "r.txt:3: pointer ID '1e12'"},
        BadLine{"3 pointer down 1.5 0 0\n", "r.txt:3: pointer ID '1.5'"},
        BadLine{"3 pointer down -1 0 0\n", "r.txt:3: pointer ID '-1'"},
        BadLine{"3 pointer move 1 1e39 0\n", "r.txt:3: pointer X and Y"},
        BadLine{"3 dt 1e-50\n", "r.txt:3: dt takes"},
        // Whole numbers are decimal digits, nothing else.
        BadLine{"0x10 press A\n", "r.txt:3: '0x10' is not a frame"},
        BadLine{"1e2 press A\n", "r.txt:3: '1e2' is not a frame"},
        BadLine{"5.0 press A\n", "r.txt:3: '5.0' is not a frame"},
        BadLine{"+5 press A\n", "r.txt:3: '+5' is not a frame"},
        BadLine{"99999999999999999999 key Space\n", "r.txt:3: '99999999999999999999'"},
        BadLine{"3 pointer down 0x1 0 0\n", "r.txt:3: pointer ID '0x1'"},
        BadLine{"3 pad 1.0 down\n", "r.txt:3: pad takes"},
        BadLine{"3 pad 0x1 down\n", "r.txt:3: pad takes"},
        // A key no window reports would do nothing.
        BadLine{"3 key NoSuchKey\n", "r.txt:3: unknown key name 'NoSuchKey'"},
        BadLine{"3 keydown space\n", "r.txt:3: unknown key name 'space'"},
        BadLine{"3 keyup w\n", "r.txt:3: unknown key name 'w'"},
        BadLine{"3 key Key035\n", "r.txt:3: unknown key name 'Key035'"},
        BadLine{"3 key Key32\n", "r.txt:3: unknown key name 'Key32'"},
        BadLine{"3 key Key99999999999\n", "r.txt:3: unknown key name"},
        BadLine{"3 key \xC3\xA4\xC3\xA4 # two letters\n", "r.txt:3: unknown key name"},
        BadLine{"3 key \xC0\xA1 # overlong\n", "r.txt:3: unknown key name"}),
    testing_support::PrintedName());

// The names the window gives keys read back, each kind of them: pinned, SDL's own without
// blanks, a character of another layout, and a key code for a key without a name that fits.
TEST(InputScriptParser, TakesEveryKindOfKeyNameTheWindowGives) {
    // The last three are single characters of two, three and four UTF-8 bytes. Key35 is the code
    // of '#', which would start a comment if written as itself.
    for (const char* key : {"Space", "Left", "W", "Back", "F11", "LeftShift", "Keypad1", "Return",
                            "Key35", "Key0", "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
        app::InputScript s;
        std::string error;
        // EXPECT rather than ASSERT, so one refused name does not hide the ones after it.
        EXPECT_TRUE(s.parse(std::string("0 keydown ") + key + "\n", "t.txt", error)) << error;
    }
}

TEST(InputScriptParser, LastFrameAllowedStillHasRoomForTheTapsRelease) {
    app::InputScript s;
    std::string error;
    ASSERT_TRUE(s.parse("1000000000 key Space\n", "t.txt", error)) << error;
    // A tap's release falls one frame later, so lastFrame can be kMaxFrame + 1, here 1000000001,
    // although a script line naming that frame is refused. Code that takes kMaxFrame as the upper
    // bound of lastFrame would lose this release.
    EXPECT_EQ(s.lastFrame, app::InputScript::kMaxFrame + 1);
    EXPECT_EQ(s.events.at(app::InputScript::kMaxFrame + 1)[0].type, T::KeyUp);
}

}  // namespace
}  // namespace app_test
