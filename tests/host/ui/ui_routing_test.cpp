// Input routing: pointers reach the topmost element, several fingers at once, keys as fingers.
#include <gtest/gtest.h>

#include "ballgame/engine/ui/ui_components.hpp"
#include "support/host_fixture.hpp"
#include "support/param_name.hpp"

namespace host_ui_test {

using testing_support::HostFixture;
using testing_support::Probe;
namespace {

using T = host::InputEvent::Type;
using ::testing::ElementsAre;

// Each test queues events, runs a frame so the input phase handles them, then compares the log
// lines in order. SetUp loads the scene afresh for every test, so a test may destroy or switch off
// entities without touching the others.
class UiRouting : public HostFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load("Test Host UI"));
        frames(1);
        // Drops what loading and the first frame logged, so a test's first look at the log holds
        // only its own lines.
        takeLog();
    }
    host::VirtualJoystick& stick() {
        return *entity("stick").getComponent<host::VirtualJoystick>();
    }
    // Only press, release and ping lines: the frame hooks are not of interest here.
    std::vector<std::string> pointerLog() {
        std::vector<std::string> out;
        for (const auto& l : takeLog())
            if (l.find(".press") != std::string::npos || l.find(".release") != std::string::npos ||
                l.find(".ping") != std::string::npos)
                out.push_back(l);
        return out;
    }
    // Canvas units, y down. kStick is the joystick's rest centre, so a finger landing there starts
    // with no deflection and later offsets read directly as deflection.
    static constexpr host::Vec2 kMiddle{640, 360}, kStick{200, 520}, kJump{1110, 550};
};

// All five events go through one frame, so this also checks that they keep their order. A ping
// marks a click: it follows a release that happens over the element that was pressed.
TEST_F(UiRouting, PressReachesTheTopmostElementUnderThePointer) {
    pointer(T::PointerDown, 1, kMiddle);  // Front lies over Back here
    pointer(T::PointerUp, 1, kMiddle);
    pointer(T::PointerDown, 2, kMiddle + host::Vec2(150, 0));  // only Back
    pointer(T::PointerUp, 2, kMiddle + host::Vec2(150, 0));
    pointer(T::PointerDown, 3, {5, 5});  // nothing there
    frames(1);
    EXPECT_THAT(pointerLog(), ElementsAre("front.press", "front.release", "front.ping",
                                          "back.press", "back.release", "back.ping"));
}

// The release still goes to the element that took the press, although the pointer is elsewhere by
// then; only the ping is missing.
TEST_F(UiRouting, ReleaseOutsideTheElementIsNoClick) {
    pointer(T::PointerDown, 1, kMiddle);
    pointer(T::PointerUp, 1, {5, 5});
    frames(1);
    EXPECT_THAT(pointerLog(), ElementsAre("front.press", "front.release"));
}

TEST_F(UiRouting, InactiveElementLetsThePointerThroughToTheOneBelow) {
    entity("front").setActive(false);
    pointer(T::PointerDown, 1, kMiddle);
    frames(1);
    EXPECT_THAT(pointerLog(), ElementsAre("back.press"));
}

// A finger finds the elements as the scene holds them at its touch: one made since the last
// touch lies on top, one switched off lets it through, one moved takes it where it is now.
TEST_F(UiRouting, PointerFindsTheElementsTheSceneHoldsNow) {
    // A full tap within one frame. Returning the drained log lets the taps below be compared one
    // by one.
    auto touch = [&](host::Vec2 at) {
        pointer(T::PointerDown, 1, at);
        pointer(T::PointerUp, 1, at);
        frames(1);
        return pointerLog();
    };
    EXPECT_THAT(touch(kMiddle), ElementsAre("front.press", "front.release", "front.ping"));
    host::Entity& cover = host().createEntity("Cover");
    // With no position set, the rect covers the middle of the canvas, where Front is. Moved by
    // -500 it is found around x = 640 - 500 = 140 and no longer covers the middle.
    host().add<host::UiRect>(cover).size = host::Vec2(100, 100);
    host().add<host::ImageElement>(cover);
    host().add<Probe>(cover);
    // Cover was given no button, so its tap logs a press and a release but no ping.
    EXPECT_THAT(touch(kMiddle), ElementsAre("Cover.press", "Cover.release"));
    cover.setActive(false);
    EXPECT_THAT(touch(kMiddle), ElementsAre("front.press", "front.release", "front.ping"));
    cover.setActive(true);
    cover.getComponent<host::UiRect>()->position = host::Vec2(-500, 0);
    EXPECT_THAT(touch(kMiddle), ElementsAre("front.press", "front.release", "front.ping"));
    EXPECT_THAT(touch(kMiddle - host::Vec2(500, 0)), ElementsAre("Cover.press", "Cover.release"));
}

TEST_F(UiRouting, TwoFingersAtOnceOneOnTheStickOneOnTheJumpPad) {
    pointer(T::PointerDown, 1, kStick);
    // The stick's radius is 90, so an offset of 90 gives 90 / 90 = 1.
    pointer(T::PointerMove, 1, kStick + host::Vec2(90, 0));  // full right
    pointer(T::PointerDown, 2, kJump);
    frames(1);
    EXPECT_THAT(pointerLog(), ElementsAre("stick.press", "jump.press"));
    EXPECT_FLOAT_EQ(stick().horizontal(), 1.0f);
    EXPECT_FLOAT_EQ(stick().vertical(), 0.0f);
    pointer(T::PointerUp, 2, kJump);  // lifting the jump finger leaves the stick held
    frames(1);
    EXPECT_THAT(pointerLog(), ElementsAre("jump.release"));
    EXPECT_FLOAT_EQ(stick().horizontal(), 1.0f);
    // Deflection is measured from the stick's centre, not from the last position: (0, -45)
    // replaces the earlier push right and gives 45 / 90 = 0.5 up.
    pointer(T::PointerMove, 1, kStick + host::Vec2(0, -45));  // half up (canvas y is down)
    frames(1);
    // EXPECT_FLOAT_EQ allows only a few representable steps, which near zero is almost nothing, so
    // a tiny remainder needs an absolute tolerance.
    EXPECT_NEAR(stick().horizontal(), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(stick().vertical(), 0.5f);
    pointer(T::PointerUp, 1, kStick);
    frames(1);
    EXPECT_THAT(pointerLog(), ElementsAre("stick.release"));
    EXPECT_FLOAT_EQ(stick().horizontal(), 0.0f);
}

// Keys held down together and the axes expected from them, with up positive.
struct KeyCase {
    std::vector<std::string> keys;
    float h, v;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// {"Right", "W"} prints as "Right and W".
void PrintTo(const KeyCase& c, std::ostream* os) {
    for (size_t i = 0; i < c.keys.size(); ++i) *os << (i ? " and " : "") << c.keys[i];
}

class KeyboardStick : public UiRouting, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardStick, ArrowsAndWasdDriveTheJoystick) {
    const KeyCase& c = GetParam();
    // All keys go down before the frame runs, so a pair is judged as a combination and not as one
    // key after the other.
    for (const auto& k : c.keys) key(T::KeyDown, k);
    frames(1);
    EXPECT_NEAR(stick().horizontal(), c.h, 1e-6f);
    EXPECT_NEAR(stick().vertical(), c.v, 1e-6f);
    for (const auto& k : c.keys) key(T::KeyUp, k);
    frames(1);
    EXPECT_FLOAT_EQ(stick().horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(stick().vertical(), 0.0f);
}

// About 0.7071 on each axis: 0.5 + 0.5 = 1, so two keys together deflect the stick exactly as far
// as one.
const float kDiagonal = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(Host, KeyboardStick,
                         ::testing::Values(KeyCase{{"Right"}, 1, 0}, KeyCase{{"Left"}, -1, 0},
                                           KeyCase{{"Up"}, 0, 1}, KeyCase{{"Down"}, 0, -1},
                                           KeyCase{{"D"}, 1, 0}, KeyCase{{"A"}, -1, 0},
                                           KeyCase{{"W"}, 0, 1}, KeyCase{{"S"}, 0, -1},
                                           KeyCase{{"Right", "W"}, kDiagonal, kDiagonal},
                                           KeyCase{{"Left", "Right"}, 0, 0}),
                         testing_support::PrintedName());

TEST_F(UiRouting, SpacePressesTheElementBoundToIt) {
    key(T::KeyDown, "Space");
    frames(1);
    // wentDown() holds only for the frame that took the key down; after the further frames below
    // it is false although the key is still held.
    EXPECT_TRUE(host().keyboard().wentDown("Space"));
    EXPECT_THAT(pointerLog(), ElementsAre("jump.press"));
    frames(3);  // held: no repeat
    EXPECT_TRUE(pointerLog().empty());
    EXPECT_FALSE(host().keyboard().wentDown("Space"));
    key(T::KeyUp, "Space");
    frames(1);
    EXPECT_THAT(pointerLog(), ElementsAre("jump.release"));
}

TEST_F(UiRouting, PressAndReleaseBetweenTwoFramesBothArriveInOrder) {
    named(T::Press, "Front");
    named(T::Release, "Front");
    // One Click yields the same three lines as the separate Press and Release above.
    named(T::Click, "Back");
    frames(1);
    EXPECT_THAT(pointerLog(), ElementsAre("front.press", "front.release", "front.ping",
                                          "back.press", "back.release", "back.ping"));
}

// A name finds the element the scene holds now: one switched off or destroyed is not pressed, one
// made later under that name is.
TEST_F(UiRouting, PressByNameFollowsTheSceneAsItChanges) {
    auto click = [&] {
        named(T::Click, "Front");
        frames(1);
        return pointerLog();
    };
    EXPECT_THAT(click(), ElementsAre("front.press", "front.release", "front.ping"));
    entity("front").setActive(false);
    EXPECT_TRUE(click().empty());
    entity("front").setActive(true);
    EXPECT_THAT(click(), ElementsAre("front.press", "front.release", "front.ping"));
    host().destroy(entity("front"));
    EXPECT_TRUE(click().empty());
    // One error for the click while Front was switched off and one for the click after it was
    // destroyed; the clicks that found it add none.
    EXPECT_EQ(errorsContaining("'Front'"), 2u);
    host::Entity& fresh = host().createEntity("Front");
    host().add<host::UiRect>(fresh);
    host().add<Probe>(fresh);  // logs under the entity's name
    EXPECT_THAT(click(), ElementsAre("Front.press", "Front.release"));
}

// A key presses the elements bound to it that the scene holds now, in scene order.
TEST_F(UiRouting, KeyPressesFollowTheSceneAsItChanges) {
    auto space = [&] {
        key(T::KeyDown, "Space");
        key(T::KeyUp, "Space");
        frames(1);
        return pointerLog();
    };
    EXPECT_THAT(space(), ElementsAre("jump.press", "jump.release"));
    entity("jump").setActive(false);
    EXPECT_TRUE(space().empty());
    entity("jump").setActive(true);
    host::Entity& pad = host().createEntity("Pad");
    host().add<host::UiRect>(pad);
    host().add<host::KeyBinding>(pad).keys = {"Space"};
    host().add<Probe>(pad);
    // The key's down reaches both elements before its up reaches either, so the presses come
    // together and Pad, made later, is second.
    EXPECT_THAT(space(), ElementsAre("jump.press", "Pad.press", "jump.release", "Pad.release"));
    // Both elements must leave Space for the empty log below: jump by its new binding, Pad by
    // being destroyed.
    entity("jump").getComponent<host::KeyBinding>()->keys = {"Enter"};  // rebound by code
    host().destroy(pad);
    EXPECT_TRUE(space().empty());
}

TEST_F(UiRouting, SecondDownOfAHeldPointerLetsTheFirstElementGoFirst) {
    pointer(T::PointerDown, 1, kStick);
    pointer(T::PointerMove, 1, kStick + host::Vec2(90, 0));
    pointer(T::PointerDown, 1, kMiddle);  // its up never came
    frames(1);
    // The stick comes up without a click anywhere, and is free for another finger.
    EXPECT_THAT(pointerLog(), ElementsAre("stick.press", "stick.release", "front.press"));
    EXPECT_FALSE(stick().held());
    pointer(T::PointerDown, 2, kStick);
    pointer(T::PointerMove, 2, kStick + host::Vec2(0, -90));
    frames(1);
    EXPECT_FLOAT_EQ(stick().vertical(), 1.0f);
    // Finger 2 still holds the stick, so no stick.release is expected along with the click.
    pointer(T::PointerUp, 1, kMiddle);  // the front button still clicks on its own up
    frames(1);
    EXPECT_THAT(pointerLog(), ElementsAre("stick.press", "front.release", "front.ping"));
}

TEST_F(UiRouting, ReleaseAllLetsGoOfEverythingHeldWithoutClicking) {
    pointer(T::PointerDown, 1, kMiddle);  // a button held, over itself
    pointer(T::PointerDown, 2, kStick);
    pointer(T::PointerMove, 2, kStick + host::Vec2(90, 0));
    key(T::KeyDown, "Space");  // the jump pad, through its key
    // W drives the stick the second finger already holds, so no second stick.press is expected.
    key(T::KeyDown, "W");
    frames(1);
    EXPECT_THAT(pointerLog(), ElementsAre("front.press", "stick.press", "jump.press"));
    // Takes effect at once: the log is read without running a frame. Front gets no ping although
    // its finger is still over it.
    host().input().releaseAll();
    EXPECT_THAT(pointerLog(), ElementsAre("front.release", "stick.release", "jump.release"));
    EXPECT_FALSE(stick().held());
    EXPECT_FLOAT_EQ(stick().horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(stick().vertical(), 0.0f);
    EXPECT_FALSE(host().keyboard().held("Space"));
    EXPECT_FALSE(host().keyboard().held("W"));
    // The fingers' late ups and the keys' ups find nothing left to release.
    pointer(T::PointerUp, 1, kMiddle);
    pointer(T::PointerUp, 2, kStick);
    key(T::KeyUp, "Space");
    frames(1);
    EXPECT_TRUE(pointerLog().empty());
}

TEST_F(UiRouting, GamepadStickAndButtonAreLetGoWhenThePadIsUnplugged) {
    host::InputEvent e;
    e.pointer = 1;
    e.type = T::PadAxis;
    // Pad axes count up as positive, unlike pointer positions. The same event object is reused
    // below, so the pad number and this value stay set.
    e.y = 1;
    input(e);
    e.type = T::PadDown;
    input(e);
    frames(1);
    EXPECT_FLOAT_EQ(stick().vertical(), 1.0f);
    EXPECT_THAT(pointerLog(), ElementsAre("jump.press"));
    // No PadUp and no centred axis is sent; this event alone has to release the jump pad and
    // centre the stick.
    e.type = T::PadGone;
    input(e);
    frames(1);
    EXPECT_FALSE(stick().held());
    EXPECT_FLOAT_EQ(stick().vertical(), 0.0f);
    EXPECT_THAT(pointerLog(), ElementsAre("jump.release"));
    EXPECT_FALSE(host().keyboard().held("Space"));
}

TEST_F(UiRouting, PressOfAnUnknownElementIsLoggedAndIgnored) {
    named(T::Press, "Nowhere");
    frames(1);
    EXPECT_TRUE(pointerLog().empty());
    EXPECT_EQ(errorsContaining("'Nowhere'"), 1u);
}

}  // namespace
}  // namespace host_ui_test
