// Translation of SDL events, driven with hand-made events: no window or device needed.
#include <gtest/gtest.h>

#include "host/platform/event_translator.hpp"
#include "host/platform/finger_slots.hpp"
#include "host/platform/gamepads.hpp"
#include "host/platform/key_names.hpp"

namespace host_platform_test {

using namespace host;
using namespace host::platform;

namespace {

using Type = PlatformEvent::Type;

// A high-DPI window: 640x360 window units over 1280x720 pixels.
const WindowMetrics kHiDpi{{640, 360}, {1280, 720}};

// The event starts zeroed, so its window id is 0, meaning no window, and the translator does not
// drop it as another window's.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as window units. The
// default touch device only has to differ from SDL_MOUSE_TOUCHID, which marks touches made up from
// the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The window has 1280 / 640 = 2 pixels per unit, so a press at (100, 50) must come out at (200,
// 100). The right button gives no event at all.
TEST(EventTranslator, MouseLeftButtonIsPointerZeroInDrawablePixels) {
    EventTranslator t;
    const auto down = t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), kHiDpi);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, Type::PointerDown);
    EXPECT_EQ(down->pointer, 0);
    EXPECT_FLOAT_EQ(down->x, 200);
    EXPECT_FLOAT_EQ(down->y, 100);
    const auto up = t.translate(mouseButton(SDL_MOUSEBUTTONUP, 10, 20), kHiDpi);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, Type::PointerUp);
    EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), kHiDpi));
}

SDL_Event windowEvent(Uint8 what, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = windowId;
    return e;
}

TEST(EventTranslator, EventsOfAnotherWindowAreDroppedThoseOfNoneKept) {
    // The last value is the game's window id, which turns on the filtering by window; kHiDpi
    // leaves it out.
    const WindowMetrics game{{640, 360}, {1280, 720}, 2};
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    struct Case {
        const char* name;
        SDL_Event event;
        std::optional<Type> expected;
    } cases[] = {
        {"focus lost by a window thrown away", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST, 1), {}},
        {"focus lost by the game's", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST, 2), Type::FocusLost},
        {"a key in no window", key, Type::KeyDown},
        {"a finger SDL cannot place", finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Type::PointerDown},
    };
    // The same key that is kept in the table when it has no window; only the window id differs, so
    // that alone must cause the drop.
    SDL_Event otherKey = key;
    otherKey.key.windowID = 1;
    SDL_Event otherMouse = mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1);
    otherMouse.button.windowID = 1;
    for (const Case& c : cases) {
        // A new translator for each case, so that a finger or key from one cannot affect the next.
        EventTranslator t;
        const auto out = t.translate(c.event, game);
        EXPECT_EQ(out.has_value(), c.expected.has_value()) << c.name;
        // Reads the values only when both are there; a mismatch has already been reported by the
        // check above.
        if (out && c.expected) {
            EXPECT_EQ(out->type, *c.expected) << c.name;
        }
    }
    EventTranslator t;
    EXPECT_FALSE(t.translate(otherKey, game));
    EXPECT_FALSE(t.translate(otherMouse, game));
    // Metrics without a window take every window's events, as before a window exists.
    EXPECT_TRUE(t.translate(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST, 1), kHiDpi));
}

// The constructor's flag decides whether hiding and showing the window count as leaving and coming
// back. Without it, hidden yields nothing.
TEST(EventTranslator, InAPageHiddenAndShownAreTheBackgroundAndBack) {
    EventTranslator page(/*hiddenIsBackground=*/true), desktop;
    const auto hidden = page.translate(windowEvent(SDL_WINDOWEVENT_HIDDEN, 0), kHiDpi);
    const auto shown = page.translate(windowEvent(SDL_WINDOWEVENT_SHOWN, 0), kHiDpi);
    ASSERT_TRUE(hidden && shown);
    EXPECT_EQ(hidden->type, Type::Background);
    EXPECT_EQ(shown->type, Type::Foreground);
    EXPECT_FALSE(desktop.translate(windowEvent(SDL_WINDOWEVENT_HIDDEN, 0), kHiDpi));
}

// SDL can make mouse events out of touches and touches out of the mouse. Both kinds are dropped,
// since the real event arrives as well and one press would otherwise count twice.
TEST(EventTranslator, MouseMadeUpFromTouchIsDropped) {
    EventTranslator t;
    EXPECT_FALSE(t.translate(
        mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kHiDpi));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(t.translate(move, kHiDpi));
    EXPECT_FALSE(t.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), kHiDpi));
}

// Numbers start at 1 because 0 is the mouse, and they follow the order of arrival, not SDL's ids:
// 9001 gets 1 and 42 gets 2. Positions scale by the pixel size, so (0.25, 0.5) becomes 0.25 * 1280
// = 320 and 0.5 * 720 = 360.
TEST(EventTranslator, FingersGetSmallStableNumbersAndDrawablePositions) {
    EventTranslator t;
    const auto a = t.translate(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f), kHiDpi);
    const auto b = t.translate(finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f), kHiDpi);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pointer, 1);
    EXPECT_EQ(b->pointer, 2);
    EXPECT_FLOAT_EQ(a->x, 320);
    EXPECT_FLOAT_EQ(a->y, 360);
    const auto moved = t.translate(finger(SDL_FINGERMOTION, 42, 0.8f, 0.5f), kHiDpi);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->type, Type::PointerMove);
    EXPECT_EQ(moved->pointer, 2);
    // The lift still carries the finger's number, so a listener can match it to the press; the
    // number is free only afterwards.
    const auto lifted = t.translate(finger(SDL_FINGERUP, 9001, 0.25f, 0.5f), kHiDpi);
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted->type, Type::PointerUp);
    EXPECT_EQ(lifted->pointer, 1);
    // The freed number goes to the next finger; the held one keeps its own.
    EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f), kHiDpi)->pointer, 1);
    EXPECT_EQ(t.translate(finger(SDL_FINGERMOTION, 42, 0.9f, 0.5f), kHiDpi)->pointer, 2);
}

TEST(EventTranslator, KeysQuitAndResize) {
    EventTranslator t;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    // Repeats from a held key are passed on with a mark, not dropped, so the receiver can choose
    // to ignore them.
    key.key.repeat = 1;
    const auto down = t.translate(key, kHiDpi);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, Type::KeyDown);
    EXPECT_EQ(down->key, "Space");
    EXPECT_TRUE(down->repeat);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(t.translate(quit, kHiDpi)->type, Type::Quit);

    // The event's own size fields stay zero, so the 1280 by 720 expected below can only come from
    // the metrics handed to translate.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    const auto r = t.translate(resized, kHiDpi);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->type, Type::Resized);
    EXPECT_FLOAT_EQ(r->x, 1280);
    EXPECT_FLOAT_EQ(r->y, 720);
}

// No pad was ever opened, so id 3 is unknown. The axis value is close to full tilt, which shows
// that the drop is not the dead zone at work.
TEST(EventTranslator, EventsOfUnknownGamepadsAreDropped) {
    EventTranslator t;
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 3;
    axis.caxis.value = 30000;
    EXPECT_FALSE(t.translate(axis, kHiDpi));
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 3;
    EXPECT_FALSE(t.translate(button, kHiDpi));
}

TEST(EventTranslator, AppAndWindowComingAndGoing) {
    EventTranslator t;
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        Type expected;
    };
    // One translator takes the cases in turn. Leaving and returning come as app events on phones
    // and as window events elsewhere, and each has its own type in the result.
    const Case cases[] = {{SDL_APP_WILLENTERBACKGROUND, 0, Type::Background},
                          {SDL_APP_DIDENTERFOREGROUND, 0, Type::Foreground},
                          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, Type::FocusLost},
                          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, Type::FocusGained},
                          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, Type::Minimised},
                          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, Type::Restored}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // SDL_Event is a union. The app events have no window data, so the 0 written here for them
        // means nothing.
        e.window.event = c.windowEvent;
        const auto out = t.translate(e, kHiDpi);
        ASSERT_TRUE(out) << c.type << " " << int(c.windowEvent);
        EXPECT_EQ(out->type, c.expected);
    }
    // A moved window changes neither size nor focus, so it yields no event.
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(t.translate(moved, kHiDpi));
}

TEST(EventTranslator, FingersHeldWhenTheAppLeavesFreeTheirNumbers) {
    EventTranslator t;
    ASSERT_EQ(t.translate(finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f), kHiDpi)->pointer, 1);
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    t.translate(away, kHiDpi);  // finger 11 never comes up
    // Finger 12 gets 1 again only because going to the background let go of finger 11; if that
    // were still held, the answer would be 2.
    EXPECT_EQ(t.translate(finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f), kHiDpi)->pointer, 1);
}

// A pad that never yielded an event must not yield a removal either.
TEST(EventTranslator, RemovalOfAPadNeverOpenedIsDropped) {
    EventTranslator t;
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 5;
    EXPECT_FALSE(t.translate(removed, kHiDpi));
}

struct KeyCase {
    SDL_Keycode key;
    const char* name;
};

// Letters are named in upper case although SDL's key codes for them are lower case. SDLK_AC_BACK
// is what Android's back button sends.
TEST(KeyNames, GameKeysHaveFixedNames) {
    const KeyCase cases[] = {
        {SDLK_LEFT, "Left"},    {SDLK_RIGHT, "Right"},   {SDLK_UP, "Up"},   {SDLK_DOWN, "Down"},
        {SDLK_w, "W"},          {SDLK_a, "A"},           {SDLK_s, "S"},     {SDLK_d, "D"},
        {SDLK_SPACE, "Space"},  {SDLK_ESCAPE, "Escape"}, {SDLK_F11, "F11"}, {SDLK_RETURN, "Return"},
        {SDLK_AC_BACK, "Back"}, {SDLK_q, "Q"},           {SDLK_TAB, "Tab"}};
    for (const KeyCase& c : cases) EXPECT_EQ(keyName(c.key), c.name);
}

// Raw values run from -32768 to 32767, so the two ends differ by one, yet both must reach exactly
// 1 in size.
TEST(GamepadAxisValue, HasADeadZoneAndReachesFullTilt) {
    EXPECT_EQ(gamepadAxisValue(0), 0);
    EXPECT_EQ(gamepadAxisValue(3000), 0);
    EXPECT_EQ(gamepadAxisValue(-3000), 0);
    EXPECT_FLOAT_EQ(gamepadAxisValue(32767), 1);
    EXPECT_FLOAT_EQ(gamepadAxisValue(-32768), -1);
    // About half of the raw range. Scaling alone would give 0.5; taking off the dead zone and
    // stretching the rest gives less. With a zone of 0.2, for instance, it would be (0.5 - 0.2) /
    // (1 - 0.2) = 0.375.
    const float half = gamepadAxisValue(16384);
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.5f);
    EXPECT_FLOAT_EQ(gamepadAxisValue(-16384), -half);
}

// A finger is known by its touch device and its id together, so id 5 on devices 1 and 2 takes two
// numbers.
TEST(FingerSlots, SameFingerIdOnAnotherTouchDeviceIsAnotherFinger) {
    FingerSlots slots;
    EXPECT_EQ(slots.acquire(1, 5), 1);
    EXPECT_EQ(slots.acquire(2, 5), 2);
    EXPECT_EQ(slots.release(1, 5), 1);
    // Asking again for a finger still held returns the number it has, even though 1 has just
    // become free.
    EXPECT_EQ(slots.acquire(2, 5), 2);
}

}  // namespace
}  // namespace host_platform_test
