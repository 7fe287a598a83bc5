// Small services: the debug log, random numbers, Euler angles.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/base/services.hpp"
#include "support/param_name.hpp"

namespace glm {
// Found by gtest through the argument's namespace: angles print as (x, y, z), not as bytes.
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace host_core_test {
namespace {

// A game that logs every frame keeps only the latest lines; the listener (the trace) sees them all.
TEST(DebugLog, KeepsTheLatestLinesAndPassesEveryLineOn) {
    host::Log log;
    log.setEcho(false);
    size_t heard = 0;
    // Captures a local counter by reference, so the log must not call the listener after this test
    // ends.
    log.listener = [&heard](std::string_view, bool) { ++heard; };
    // Must be larger than kKeptLines, or no line would be dropped and the checks below would fail.
    const size_t n = 60000;
    for (size_t i = 0; i < n; ++i) log.debug("line " + std::to_string(i));
    EXPECT_EQ(heard, n);
    const auto kept = log.lines();
    ASSERT_EQ(kept.size(), host::Log::kKeptLines);
    // The oldest line left is the one kKeptLines before the end, so lines are dropped from the
    // front and in order.
    EXPECT_EQ(kept.front(), "line " + std::to_string(n - host::Log::kKeptLines));
    EXPECT_EQ(kept.back(), "line " + std::to_string(n - 1));
    EXPECT_EQ(log.count("line 0"), 0u);
    EXPECT_EQ(log.count("line 59999"), 1u);
}

TEST(RandomNumbers, FloatRangeIncludesBothBoundsAndStaysInside) {
    host::Random r(7);
    for (int i = 0; i < 10000; ++i) {
        const float x = r.range(-2.5f, 4.0f);
        ASSERT_GE(x, -2.5f);
        // The upper bound itself is allowed, unlike in the integer version.
        ASSERT_LE(x, 4.0f);
    }
    // A range of no width gives back its bound.
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(RandomNumbers, IntRangeExcludesTheUpperBoundAndReachesEveryOtherValue) {
    host::Random r(7);
    std::set<int32_t> seen;
    // Five values are possible, so with 2000 draws each is expected about 400 times; a value
    // missing from the set means it can't be reached.
    for (int i = 0; i < 2000; ++i) {
        const int32_t x = r.range(-2, 3);
        ASSERT_GE(x, -2);
        ASSERT_LT(x, 3);
        seen.insert(x);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{-2, -1, 0, 1, 2}));
    // An empty or reversed range gives the first argument instead of failing.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 1), 5);
    // The full 32-bit span does not overflow.
    for (int i = 0; i < 100; ++i) ASSERT_LT(r.range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(RandomNumbers, SameSeedGivesTheSameSequence) {
    host::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        // The |= doesn't short-circuit, so c draws in each round and stays in step with a. One
        // difference in 100 rounds is enough, as single draws of two seeds may happen to agree.
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
    // After 100 draws, reseeding must bring back the very start of the sequence, as in a newly
    // made generator.
    a.reseed(42);
    host::Random d(42);
    EXPECT_EQ(a.range(0.0f, 1.0f), d.range(0.0f, 1.0f));
}

// Two quaternions are the same rotation if they are equal up to sign.
void expectSameRotation(const host::Quat& a, const host::Quat& b) {
    // For unit quaternions the dot product is 1 or -1 when they mean the same rotation, since q
    // and -q turn alike.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

class EulerRoundTrip : public ::testing::TestWithParam<host::Vec3> {};

// Compares rotations and not angles, because the angles may come back in another form: -30 can't
// return as itself when the results lie in [0, 360).
TEST_P(EulerRoundTrip, AnglesGiveBackTheSameRotation) {
    const host::Vec3 in = GetParam();
    const host::Quat q = host::quatFromEuler(in);
    const host::Vec3 out = host::eulerFromQuat(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(out[i], 0.0f);
        // 360 itself is excluded; a full turn has to come back as 0.
        EXPECT_LT(out[i], 360.0f);
    }
    expectSameRotation(host::quatFromEuler(out), q);
}

// Besides plain angles, the cases cover negative ones, x at 90 and -90 and just beside it, a half
// turn, and whole turns that add up to no rotation.
INSTANTIATE_TEST_SUITE_P(Host, EulerRoundTrip,
                         ::testing::Values(host::Vec3(0, 0, 0), host::Vec3(30, 45, 60),
                                           host::Vec3(-30, -45, -60), host::Vec3(0, 270, 0),
                                           host::Vec3(89.9f, 10, 20), host::Vec3(90, 30, 20),
                                           host::Vec3(-90, 30, 20), host::Vec3(180, 0, 0),
                                           host::Vec3(720, -720, 360)),
                         testing_support::PrintedName());

TEST(EulerAngles, SimpleAnglesReadBackExactlyWithinTheirRange) {
    // Here the angles themselves must return, which the round trip above doesn't ask for.
    const host::Vec3 out = host::eulerFromQuat(host::quatFromEuler({30, 45, 60}));
    EXPECT_NEAR(out.x, 30, 1e-3f);
    EXPECT_NEAR(out.y, 45, 1e-3f);
    EXPECT_NEAR(out.z, 60, 1e-3f);
    const host::Vec3 neg = host::eulerFromQuat(host::quatFromEuler({0, -90, 0}));
    // -90 is read back as 270, its equal within [0, 360).
    EXPECT_NEAR(neg.y, 270, 1e-3f);
    EXPECT_EQ(host::eulerFromQuat(host::Quat(1, 0, 0, 0)), host::Vec3(0));
    // No negative zero (it would print as -0.0 in a trace).
    const host::Vec3 zero = host::eulerFromQuat(host::quatFromEuler({0, 0, -0.0f}));
    // Looks at the sign bit because -0.0 == 0.0 is true, so an equality check would let a negative
    // zero through.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(std::signbit(zero[i])) << i;
    // A slight turn about z alone (the arguments are w, x, y, z): the x angle is zero here and
    // must not pick up a minus sign from the conversion.
    const host::Vec3 tilted = host::eulerFromQuat(host::Quat(0.9999f, 0, 0, 0.0001f));
    EXPECT_FALSE(std::signbit(tilted.x));
    // Yaw turns about world up: +90 takes +z to +x.
    const host::Vec3 f = host::quatFromEuler({0, 90, 0}) * host::Vec3(0, 0, 1);
    // Fixes the direction of the turn; with the opposite sign x would be -1.
    EXPECT_NEAR(f.x, 1, 1e-6f);
    EXPECT_NEAR(f.z, 0, 1e-6f);
}

}  // namespace
}  // namespace host_core_test
