// The joystick kinds through real pointer events: where the base sits when a finger lands, whether
// it follows a finger past the rim, and the snapping of an axis to -1, 0 or 1.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ballgame/engine/ui/ui_components.hpp"
#include "support/host_fixture.hpp"

namespace host_ui_test {

using testing_support::HostFixture;
namespace {

using T = host::InputEvent::Type;
using host::JoystickKind;
using host::Vec2;

// The stick of "Test Host UI": rest centre (200, 520), rectangle 320 wide, radius 90.
constexpr Vec2 kRest{200, 520};

class Joystick : public HostFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(load("Test Host UI"));
        frames(1);
    }
    host::VirtualJoystick& stick() {
        return *entity("stick").getComponent<host::VirtualJoystick>();
    }
    void finger(T type, Vec2 at, int id = 1) {
        pointer(type, id, at);
        frames(1);
    }
    void expectAxes(float h, float v, const std::string& where) {
        EXPECT_NEAR(stick().horizontal(), h, 1e-5f) << where;
        EXPECT_NEAR(stick().vertical(), v, 1e-5f) << where;
    }
    void expectBase(Vec2 base, const std::string& where) {
        EXPECT_NEAR(stick().baseCenter().x, base.x, 1e-4f) << where;
        EXPECT_NEAR(stick().baseCenter().y, base.y, 1e-4f) << where;
    }
};

// One finger: down at the first point, then moved through the others, then lifted.
struct Touch {
    Vec2 at;
    float h, v;  // the axes reported with the finger there
    Vec2 base;   // where the base centre is then
};

struct KindCase {
    const char* name;
    JoystickKind kind;
    std::vector<Touch> touches;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickKinds : public Joystick, public ::testing::WithParamInterface<KindCase> {};

TEST_P(JoystickKinds, BaseAndAxesFollowTheFingerAsTheKindSays) {
    const KindCase& c = GetParam();
    stick().kind = c.kind;
    for (size_t i = 0; i < c.touches.size(); ++i) {
        const Touch& t = c.touches[i];
        finger(i == 0 ? T::PointerDown : T::PointerMove, t.at);
        const std::string where = "touch " + std::to_string(i);
        ASSERT_TRUE(stick().held()) << where;
        expectAxes(t.h, t.v, where);
        expectBase(t.base, where);
    }
    finger(T::PointerUp, c.touches.back().at);
    EXPECT_FALSE(stick().held());
    expectAxes(0, 0, "released");
    expectBase(kRest, "released");
}

// Every case lands off-centre at (260, 520), moves 45 right, runs out 140 past the landing point
// (outside the stick's rectangle), comes back to 310, then goes straight down from there.
INSTANTIATE_TEST_SUITE_P(
    Host, JoystickKinds,
    ::testing::Values(
        // The base stays at the rest centre: the landing point already deflects the stick.
        KindCase{"Fixed",
                 JoystickKind::Fixed,
                 {{{260, 520}, 60.0f / 90, 0, kRest},
                  {{305, 520}, 1, 0, kRest},
                  {{400, 520}, 1, 0, kRest},
                  {{310, 520}, 1, 0, kRest},
                  {{310, 610},
                   110 / std::hypot(110.0f, 90.0f),
                   -90 / std::hypot(110.0f, 90.0f),
                   kRest}}},
        // The base jumps to the landing point and stays there.
        KindCase{"Floating",
                 JoystickKind::Floating,
                 {{{260, 520}, 0, 0, {260, 520}},
                  {{305, 520}, 0.5f, 0, {260, 520}},
                  {{400, 520}, 1, 0, {260, 520}},
                  {{310, 520}, 50.0f / 90, 0, {260, 520}},
                  {{310, 610},
                   50 / std::hypot(50.0f, 90.0f),
                   -90 / std::hypot(50.0f, 90.0f),
                   {260, 520}}}},
        // As floating, but a finger past the rim drags the base along behind it.
        KindCase{"Dynamic",
                 JoystickKind::Dynamic,
                 {{{260, 520}, 0, 0, {260, 520}},
                  {{305, 520}, 0.5f, 0, {260, 520}},
                  {{400, 520}, 1, 0, {310, 520}},
                  {{310, 520}, 0, 0, {310, 520}},
                  {{310, 610}, 0, -1, {310, 520}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joystick, FloatingBaseLandsAnewOnEveryPressAndASecondFingerIsIgnored) {
    stick().kind = JoystickKind::Floating;
    finger(T::PointerDown, {100, 600});
    finger(T::PointerMove, {145, 600});
    expectBase({100, 600}, "first press");
    EXPECT_FLOAT_EQ(stick().horizontal(), 0.5f);
    // A second finger on the stick neither moves its base nor takes it over, nor lets it go.
    finger(T::PointerDown, {300, 400}, 2);
    finger(T::PointerMove, {340, 450}, 2);
    expectBase({100, 600}, "second finger down");
    EXPECT_FLOAT_EQ(stick().horizontal(), 0.5f);
    finger(T::PointerUp, {340, 450}, 2);
    EXPECT_TRUE(stick().held());
    EXPECT_FLOAT_EQ(stick().horizontal(), 0.5f);
    finger(T::PointerUp, {145, 600});
    // The next press lands the base where that finger goes down.
    finger(T::PointerDown, {300, 450});
    expectBase({300, 450}, "second press");
    expectAxes(0, 0, "second press");
    finger(T::PointerMove, {300, 405});
    expectAxes(0, 0.5f, "second press, half up");
}

struct SnapCase {
    const char* name;
    bool snapX, snapY;
    float deadZone;
    Vec2 offset;  // of the finger from where it landed, canvas units (y down)
    float h, v;
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickSnap : public Joystick, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(JoystickSnap, SnappedAxisReportsOnlyMinusOneZeroOrOne) {
    const SnapCase& c = GetParam();
    stick().kind = JoystickKind::Floating;
    stick().snapX = c.snapX;
    stick().snapY = c.snapY;
    stick().deadZone = c.deadZone;
    const Vec2 landing{200, 520};
    finger(T::PointerDown, landing);
    finger(T::PointerMove, landing + c.offset);
    expectAxes(c.h, c.v, "held");
    finger(T::PointerUp, landing + c.offset);
    expectAxes(0, 0, "released");
}

INSTANTIATE_TEST_SUITE_P(
    Host, JoystickSnap,
    ::testing::Values(
        // A slight push right is full right; the other axis keeps its fraction.
        SnapCase{"SlightRight", true, false, 0, {9, -27}, 1, 0.3f},
        SnapCase{"SlightLeft", true, false, 0, {-9, 27}, -1, -0.3f},
        SnapCase{"SlightDown", false, true, 0, {45, 4.5f}, 0.5f, -1},
        SnapCase{"SlightUp", false, true, 0, {-45, -4.5f}, -0.5f, 1},
        // An axis that is exactly centred snaps to 0, not to a side.
        SnapCase{"CentredX", true, true, 0, {0, -45}, 0, 1},
        SnapCase{"Diagonal", true, true, 0, {200, 200}, 1, -1},
        // The dead zone is measured on the whole deflection before snapping.
        SnapCase{"InsideDeadZone", true, true, 0.2f, {10, -10}, 0, 0},
        SnapCase{"JustOutsideDeadZone", true, true, 0.2f, {18.9f, 0}, 1, 0},
        SnapCase{"DiagonalOutsideDeadZone", true, true, 0.2f, {15, -15}, 1, 1},
        SnapCase{"UnsnappedInsideDeadZone", false, false, 0.2f, {10, -10}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joystick, SnappingAppliesToScriptedAxesToo) {
    stick().snapX = true;
    stick().snapY = true;
    axis(0.2f, -0.05f);
    frames(1);
    expectAxes(1, -1, "scripted");
    axis(0, 0);
    frames(1);
    expectAxes(0, 0, "scripted centre");
}

// The axes drive the scene's first active stick as the scene is at that moment.
TEST_F(Joystick, AxesDriveTheFirstActiveStickAsTheSceneChanges) {
    host::Entity& spareEntity = host().createEntity("Spare");
    host::VirtualJoystick& spare = host().add<host::VirtualJoystick>(spareEntity);
    auto push = [&](float x) {
        axis(x, 0);
        frames(1);
    };
    push(0.5f);
    EXPECT_NEAR(stick().horizontal(), 0.5f, 1e-5f);
    EXPECT_EQ(spare.horizontal(), 0);
    entity("stick").setActive(false);
    push(-0.5f);
    EXPECT_NEAR(spare.horizontal(), -0.5f, 1e-5f);
    entity("stick").setActive(true);
    push(0.25f);
    EXPECT_NEAR(stick().horizontal(), 0.25f, 1e-5f);
    EXPECT_NEAR(spare.horizontal(), -0.5f, 1e-5f);
    // Destroyed mid-scene: the next axis goes to the one left.
    host().destroy(entity("stick"));
    push(1);
    EXPECT_NEAR(spare.horizontal(), 1, 1e-5f);
    host().destroy(spareEntity);
    push(0.75f);  // no stick left: nothing to drive, nothing read from what is gone
    EXPECT_EQ(host().findObjectOfType<host::VirtualJoystick>(), nullptr);
}

}  // namespace
}  // namespace host_ui_test
