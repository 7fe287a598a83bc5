// The one way in for input: the binding table read the same from every source, unbound keys and
// buttons dropped, and the back key and the app's comings and goings reaching the host once each.
#include <gtest/gtest.h>

#include "ballgame/engine/ui/ui_components.hpp"
#include "host/core/input_bindings.hpp"
#include "host/core/input_router.hpp"
#include "support/host_fixture.hpp"
#include "support/test_host.hpp"

namespace host_core_test {
namespace {

using testing_support::hookLog;
using testing_support::Probe;
using PE = host::platform::PlatformEvent;
using T = host::InputEvent::Type;
using host::InputAction;
using ::testing::Contains;

// Takes every back key and counts what reaches it.
class LifecycleCounter : public host::EntityScript {
  public:
    // No fields are described; the fixture adds this script by code, not from the scene file.
    static void describe(host::ClassBuilder<LifecycleCounter>&) {}
    // Returning true takes the key, so the game goes on and quitRequested() stays false after a
    // back.
    bool onBack() override {
        ++backs;
        return true;
    }
    bool onPause() override {
        ++pauses;
        return false;
    }
    int backs = 0, pauses = 0;
};

// SetUp loads the scene, adds the counter and empties the log. The table tests call it again
// inside their loops, so one row's steering, jumps or backs can't be mistaken for the next row's.
class InputRouting : public ::testing::Test {
  public:
    InputRouting()
        : game_(nullptr, [](host::ScriptRegistry& r) {
              r.add<Probe>("Probe");
              // Needed for the add in SetUp: the engine throws std::logic_error when asked to add
              // a script type that isn't registered.
              r.add<LifecycleCounter>("LifecycleCounter");
          }) {
        // The log is not part of the fixture and outlives it. Lines left by an earlier test would
        // make jumpPressed() true here.
        hookLog().clear();
    }
    ~InputRouting() override { hookLog().clear(); }
    void SetUp() override {
        ASSERT_TRUE(game_.load("Test Host UI"));
        // Replaced on each SetUp together with the scene, so the counts start again at 0. A
        // pointer kept from before a reload must not be used.
        counter_ = &game_->add<LifecycleCounter>(game_.entity("back"));
        // The scene gets one frame to start before the log is cleared, so what the log holds
        // afterwards comes from the test's own input.
        game_.frames(1);
        hookLog().clear();
    }
    // What the window hands the game for `e`, queued for the next frame.
    host::WindowAction window(const PE& e) {
        // Translating only fills `out`. The events act once they are queued and a frame has run,
        // while the returned action is for the window itself and is known at once.
        std::vector<host::InputEvent> out;
        const host::WindowAction action = game_->input().translate(e, out);
        for (const auto& i : out) game_->input().queue(i);
        return action;
    }
    static PE key(PE::Type type, std::string_view name, bool repeat = false) {
        PE e;
        e.type = type;
        e.key = std::string(name);
        e.repeat = repeat;
        return e;
    }
    static PE padButton(PE::Type type, int button) {
        PE e;
        e.type = type;
        e.pointer = 0;
        e.button = button;
        return e;
    }
    static PE lifecycle(PE::Type type) {
        PE e;
        e.type = type;
        return e;
    }
    // Looked up afresh on each call, so it stays right after SetUp has loaded the scene again.
    host::VirtualJoystick& stick() {
        return *game_.entity("stick").getComponent<host::VirtualJoystick>();
    }
    // Looks through the whole log since it was last cleared, so one press keeps this true until
    // hookLog() is cleared.
    bool jumpPressed() {
        for (const auto& line : hookLog())
            if (line == "jump.press") return true;
        return false;
    }
    // Whether `action` shows in the game after a frame; `asked` is what the window was asked.
    void expectActed(InputAction action, host::WindowAction asked) {
        // Read while the key or button is still down: call this after the frame that delivers the
        // press and before the release.
        const float h = stick().horizontal(), v = stick().vertical();
        // Each case checks only its own effect, and the checks below rule out the others. For
        // SteerLeft, h must be -1, v 0, no back, no jump, and nothing asked of the window.
        switch (action) {
            case InputAction::SteerLeft:
                EXPECT_FLOAT_EQ(h, -1);
                break;
            case InputAction::SteerRight:
                EXPECT_FLOAT_EQ(h, 1);
                break;
            case InputAction::SteerForward:
                EXPECT_FLOAT_EQ(v, 1);
                break;
            case InputAction::SteerBackward:
                EXPECT_FLOAT_EQ(v, -1);
                break;
            case InputAction::Jump:
                EXPECT_TRUE(jumpPressed());
                break;
            case InputAction::Back:
                EXPECT_EQ(counter_->backs, 1);
                break;
            case InputAction::Fullscreen:
                EXPECT_EQ(asked, host::WindowAction::Fullscreen);
                break;
        }
        // And nothing else.
        if (action != InputAction::Fullscreen) {
            EXPECT_EQ(asked, host::WindowAction::None);
        }
        if (action != InputAction::Back) {
            EXPECT_EQ(counter_->backs, 0);
        }
        if (action != InputAction::Jump) {
            EXPECT_FALSE(jumpPressed());
        }
        // Steering moves one axis and leaves the other at 0. The axis that was steered is exempt
        // here, as the switch has already checked it.
        if (action != InputAction::SteerLeft && action != InputAction::SteerRight) {
            EXPECT_FLOAT_EQ(h, 0);
        }
        if (action != InputAction::SteerForward && action != InputAction::SteerBackward) {
            EXPECT_FLOAT_EQ(v, 0);
        }
    }

    testing_support::TestHost game_;
    LifecycleCounter* counter_ = nullptr;
};

// Walks the engine's own table, so a new row is covered without a change here. A new action needs
// its own case in expectActed, or only the absence of other effects is checked.
TEST_F(InputRouting, EveryKeyOfTheTableReachesItsActionAndItsUpLetsGo) {
    for (const host::KeyAction& row : host::kKeyActions) {
        SCOPED_TRACE(std::string(row.key));
        SetUp();  // a fresh scene for each key
        const host::WindowAction asked = window(key(PE::Type::KeyDown, row.key));
        game_.frames(1);
        expectActed(row.action, asked);
        // A release asks nothing of the window, even for the fullscreen key: that action belongs
        // to the press alone.
        EXPECT_EQ(window(key(PE::Type::KeyUp, row.key)), host::WindowAction::None);
        game_.frames(1);
        EXPECT_FLOAT_EQ(stick().horizontal(), 0);
        EXPECT_FLOAT_EQ(stick().vertical(), 0);
        EXPECT_FALSE(game_->keyboard().held(std::string(row.key)));
    }
}

TEST_F(InputRouting, EveryPadButtonOfTheTableReachesItsAction) {
    for (const host::PadButtonAction& row : host::kPadButtonActions) {
        SCOPED_TRACE(row.button);
        SetUp();
        const host::WindowAction asked = window(padButton(PE::Type::GamepadButtonDown, row.button));
        game_.frames(1);
        expectActed(row.action, asked);
        // The press is still in the log. Without this, jumpPressed() below would see it and not
        // whether the release jumped again.
        hookLog().clear();
        window(padButton(PE::Type::GamepadButtonUp, row.button));
        game_.frames(1);
        EXPECT_FALSE(jumpPressed());
        // A pad button must not leave the keyboard believing that Space is down.
        EXPECT_FALSE(game_->keyboard().held("Space"));
    }
}

TEST_F(InputRouting, KeysAndPadInputTheTableDoesNotBindAreDropped) {
    struct Unbound {
        const char* name;
        PE event;
        size_t given;  // events the window hands the game: an unbound key is still a key
    };
    // Pushed fully to one side, so it isn't dropped merely for being a small movement.
    PE rightStick;
    rightStick.type = PE::Type::GamepadAxis;
    rightStick.axis = 2;
    rightStick.value = 1;
    PE trigger = rightStick;
    trigger.axis = 4;
    // Q and Return give one event because plain keys are still passed on by name. A repeat gives
    // none even for a bound key: Escape goes back when first pressed, as the next test shows, but
    // holding it must not go back again.
    const Unbound cases[] = {
        {"Q", key(PE::Type::KeyDown, "Q"), 1},
        {"Return", key(PE::Type::KeyDown, "Return"), 1},
        {"LeftHeldDown", key(PE::Type::KeyDown, "Left", /*repeat=*/true), 0},
        {"EscapeHeldDown", key(PE::Type::KeyDown, "Escape", /*repeat=*/true), 0},
        {"PadEast", padButton(PE::Type::GamepadButtonDown, 1), 0},
        {"PadNorth", padButton(PE::Type::GamepadButtonDown, 3), 0},
        {"PadStart", padButton(PE::Type::GamepadButtonDown, 6), 0},
        {"RightStick", rightStick, 0},
        {"Trigger", trigger, 0},
    };
    for (const Unbound& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<host::InputEvent> out;
        EXPECT_EQ(game_->input().translate(c.event, out), host::WindowAction::None);
        EXPECT_EQ(out.size(), c.given);
        // Whatever did come out is queued all the same, to show that an unbound key has no effect
        // once it is inside the game.
        for (const auto& i : out) game_->input().queue(i);
        game_.frames(1);
        EXPECT_FLOAT_EQ(stick().horizontal(), 0);
        EXPECT_FLOAT_EQ(stick().vertical(), 0);
        EXPECT_FALSE(jumpPressed());
        EXPECT_EQ(counter_->backs, 0);
        EXPECT_FALSE(game_->paused());
    }
}

TEST_F(InputRouting, BackReachesTheGameOnceFromEverySource) {
    struct Source {
        const char* name;
        // Takes the fixture as an argument, so the lambdas in the table need no captures.
        std::function<void(InputRouting&)> give;
    };
    const Source sources[] = {
        {"WindowEscape",
         [](InputRouting& t) {
             t.window(key(PE::Type::KeyDown, "Escape"));
             t.window(key(PE::Type::KeyUp, "Escape"));
         }},
        {"PhoneBackKey",
         [](InputRouting& t) {
             t.window(key(PE::Type::KeyDown, "Back"));
             t.window(key(PE::Type::KeyUp, "Back"));
         }},
        {"ScriptBack",
         [](InputRouting& t) {
             // Goes in as a ready input event, without passing through translate() as the window's
             // events do.
             t.game_.input({T::Back, 0, {}, {}});
         }},
        // A script's Escape means what the window's does.
        {"ScriptEscapeKey",
         [](InputRouting& t) {
             t.game_.input({T::KeyDown, 0, {}, "Escape"});
             t.game_.input({T::KeyUp, 0, {}, "Escape"});
         }},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        SetUp();
        s.give(*this);
        // Two frames, so that a back delivered a second time in the later frame would show as 2.
        game_.frames(2);
        EXPECT_EQ(counter_->backs, 1);
        EXPECT_FALSE(game_->keyboard().held("Escape"));
        EXPECT_FALSE(game_->device().quitRequested());  // taken, so the game goes on
    }
}

TEST_F(InputRouting, SuspendAndWakeReachTheHostOnceEach) {
    std::vector<host::InputEvent> out;
    // Only translated and not queued, to look at the event itself. The game first hears of the
    // lost focus through window() below, so pauses is 1 and not 2.
    game_->input().translate(lifecycle(PE::Type::FocusLost), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, T::Suspend);
    EXPECT_EQ(out[0].name, "focus");
    window(lifecycle(PE::Type::FocusLost));
    game_.frames(1);
    EXPECT_TRUE(game_->paused());
    EXPECT_TRUE(game_->suspended("focus"));
    EXPECT_EQ(counter_->pauses, 1);
    window(lifecycle(PE::Type::FocusGained));
    game_.frames(1);
    EXPECT_FALSE(game_->paused());
    // Two causes in one frame pause once; the game waits for both to end.
    window(lifecycle(PE::Type::Minimised));
    // Both causes arrive before the frame runs, so the count goes from 1 to 2, not 3. Restored
    // then ends only the minimising, and the game stays paused on "background" until Foreground.
    window(lifecycle(PE::Type::Background));
    game_.frames(1);
    EXPECT_EQ(counter_->pauses, 2);
    window(lifecycle(PE::Type::Restored));
    game_.frames(1);
    EXPECT_TRUE(game_->paused());
    EXPECT_TRUE(game_->suspended("background"));
    window(lifecycle(PE::Type::Foreground));
    game_.frames(1);
    EXPECT_FALSE(game_->paused());
    EXPECT_EQ(counter_->backs, 0);
}

TEST_F(InputRouting, QuitIsAskedOnlyWhereTheGameMayQuit) {
    // Quitting is answered to the window as an action, so no frame is needed to see it.
    EXPECT_EQ(window(lifecycle(PE::Type::Quit)), host::WindowAction::Quit);
    game_->device().setQuitAllowed(false);
    EXPECT_EQ(window(lifecycle(PE::Type::Quit)), host::WindowAction::None);
}

}  // namespace
}  // namespace host_core_test
