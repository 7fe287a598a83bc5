// Turning platforms: a step per frame about the world vertical, or 90 degrees per second about
// their own x axis; and what rests on one is carried round.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "ballgame/engine/base/math.hpp"
#include "support/test_game.hpp"

namespace level_test {
namespace {

using testing_support::TestGame;

const host::Vec3 kUp{0, 1, 0};

class Platforms : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(g.load("Test Platforms")); }
    void steps(std::initializer_list<float> dts) {
        for (float dt : dts) g.frames(1, dt);
    }
    // Same orientation (q and -q are one turn).
    static void expectTurn(const host::Quat& actual, const host::Quat& expected) {
        EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1, 1e-5f)
            << "angle off by " << glm::degrees(glm::angle(glm::inverse(expected) * actual));
    }
    TestGame g;
};

// Ten frames of very different lengths: the step is per frame, not per second.
constexpr std::initializer_list<float> kUneven = {0.005f, 0.1f, 1.0f / 60, 0.25f, 0.002f,
                                                  0.03f,  1.0f, 0.016f,    0.07f, 0.4f};

TEST_F(Platforms, PerFrameStepIgnoresFrameTimes) {
    const host::Quat start = g.entity("flat").rotation();
    steps(kUneven);
    expectTurn(g.entity("flat").rotation(), host::angleAxis(30, kUp) * start);
    expectTurn(g.entity("reverse").rotation(), host::angleAxis(-30, kUp));
    expectTurn(g.entity("still").rotation(), host::Quat(1, 0, 0, 0));
}

TEST_F(Platforms, TiltedPlatformSwingsAboutVerticalAndKeepsTilt) {
    host::Entity& p = g.entity("tilted");
    const host::Vec3 at = p.position();
    g.frames(90);
    expectTurn(p.rotation(), host::angleAxis(90, kUp) * host::quatFromEuler({20, 0, 0}));
    const float tilt = glm::degrees(std::acos(glm::dot(p.rotation() * kUp, kUp)));
    EXPECT_NEAR(tilt, 20, 1e-3f);
    EXPECT_EQ(p.position(), at);
}

TEST_F(Platforms, FlipperTurnsNinetyDegreesPerSecondAboutOwnX) {
    host::Entity& p = g.entity("flipper");
    steps({0.1f, 0.35f, 0.05f, 0.5f});  // one second in four uneven frames
    expectTurn(p.rotation(), host::angleAxis(90, {1, 0, 0}));
    g.frames(60, 1.0f / 60);  // another second at a steady rate, now about the turned x
    expectTurn(p.rotation(), host::angleAxis(180, {1, 0, 0}));
}

TEST_F(Platforms, FlipperFollowsItsOwnAxisNotTheWorlds) {
    host::Entity& p = g.entity("flipper");
    p.setRotation(host::angleAxis(90, kUp));  // its x axis now points along world -z
    steps({0.5f, 0.5f});
    expectTurn(p.rotation(), host::angleAxis(90, kUp) * host::angleAxis(90, {1, 0, 0}));
}

// What rests on a platform turning one degree per frame, 3 units from its centre, and how far
// round it goes in 60 frames. A box sticks and turns with the platform; a ball rolls, and a ball
// rolling without slipping goes round the centre at 2/7 of the platform's rate (about 17 degrees).
struct Rider {
    const char* id;
    const char* platform;
    float degrees;
    float tolerance;
};

void PrintTo(const Rider& c, std::ostream* os) {
    *os << c.id;
}

class PlatformRider : public Platforms, public ::testing::WithParamInterface<Rider> {};

TEST_P(PlatformRider, TurningPlatformCarriesBodyRestingOnIt) {
    const Rider& r = GetParam();
    g.frames(20);  // the rider settles on the platform
    host::Entity& rider = g.entity(r.id);
    const host::Vec3 centre = g.entity(r.platform).position();
    const host::Vec3 before = rider.position() - centre;
    g.frames(60);
    const host::Vec3 after = rider.position() - centre;
    // Signed angle about +y from before to after; positive turns about +y take x to -z.
    const float turned = glm::degrees(std::atan2(before.z * after.x - before.x * after.z,
                                                 before.x * after.x + before.z * after.z));
    EXPECT_NEAR(turned, r.degrees, r.tolerance) << "carried round in the platform's sense";
    EXPECT_NEAR(std::hypot(after.x, after.z), 3, 0.5f) << "not flung off";
    EXPECT_NEAR(rider.position().y, 0.5f, 0.1f) << "still resting on top";
}

INSTANTIATE_TEST_SUITE_P(Riders, PlatformRider,
                         ::testing::Values(Rider{"rider", "carrier", 60, 10},     // a box
                                           Rider{"ball", "ballCarrier", 17, 6}),  // a level's ball
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace level_test
