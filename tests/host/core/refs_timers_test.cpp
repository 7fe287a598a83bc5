// References that die with their target, delayed destruction, and repeating calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/host_fixture.hpp"

namespace host_core_test {

using testing_support::HostFixture;
using testing_support::Probe;
namespace {

using ::testing::ElementsAre;

class RefsAndTimers : public HostFixture {
  protected:
    void SetUp() override { ASSERT_TRUE(load("Test Host Hooks")); }
    static constexpr float kDt = 1.0f / 32;  // exact in binary, so timer sums are exact
    size_t pingsIn(const std::vector<std::string>& log) const {
        return static_cast<size_t>(std::count(log.begin(), log.end(), "a.ping"));
    }
};

TEST_F(RefsAndTimers, RefIsUnsetFromTheDestroyCallOnAndStaysUnsetWhenTheSlotIsReused) {
    host::Entity& b = entity("b");
    const host::EntityHandle handle = b.handle();
    host::Ref<host::Entity> toEntity = &b;
    host::Ref<Probe> toScript = b.getComponent<Probe>();
    host::Ref<host::Entity> toChild = &entity("c");
    Probe& a = script<Probe>("a");
    ASSERT_TRUE(a.other);

    host().destroy(b);
    // Unset at once, before the end-of-frame flush; children go with the parent.
    EXPECT_FALSE(toEntity);
    EXPECT_FALSE(toScript);
    EXPECT_FALSE(toChild);
    EXPECT_FALSE(a.other);
    EXPECT_EQ(toEntity.get(), nullptr);
    EXPECT_EQ(host().resolve(handle), nullptr);
    frames(1);

    // New entities take the freed slots; the old references must not see them.
    host::Entity& fresh1 = host().createEntity("Fresh1");
    host::Entity& fresh2 = host().createEntity("Fresh2");
    EXPECT_TRUE(fresh1.handle().index == handle.index || fresh2.handle().index == handle.index);
    EXPECT_FALSE(toEntity);
    EXPECT_FALSE(toChild);
    EXPECT_FALSE(a.other);
    EXPECT_EQ(host().resolve(handle), nullptr);
    EXPECT_NE(host().resolve(fresh1.handle()), nullptr);
    // A reference set again to a live entity is set.
    a.other = &fresh1;
    EXPECT_EQ(a.other.get(), &fresh1);
}

TEST_F(RefsAndTimers, DestroyedEntityGetsNoMoreHooksInTheFrame) {
    frames(1);
    takeLog();
    host().destroy(entity("b"));
    frames(2);
    for (const auto& l : takeLog()) {
        EXPECT_NE(l.rfind("b.", 0), 0u) << l;
        EXPECT_NE(l.rfind("c.", 0), 0u) << l;
    }
}

TEST_F(RefsAndTimers, DelayedDestroyFallsDueInTheTimerPhase) {
    host::Ref<host::Entity> b = &entity("b");
    host().destroy(*b, 0.25f);  // 8 frames of 1/32 s
    frames(7, kDt);
    EXPECT_TRUE(b);
    takeLog();
    frames(1, kDt);
    EXPECT_FALSE(b);
    const auto log = takeLog();
    // It still stepped in the frame it went (physics runs before timers), but did not tick.
    EXPECT_THAT(log, ::testing::Contains("b.physics"));
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("b.tick")));
    EXPECT_EQ(host().findByName("B"), nullptr);
}

TEST_F(RefsAndTimers, DelayZeroCallsInThisFramesTimerPhaseThenEveryInterval) {
    frames(1, kDt);
    takeLog();
    Probe& a = script<Probe>("a");
    ASSERT_TRUE(host().invokeRepeating(a, "Ping", 0, 0.125f));
    frames(1, kDt);
    const auto first = takeLog();
    // Timers come after the physics step and before the ticks.
    const auto ping = std::find(first.begin(), first.end(), "a.ping");
    ASSERT_NE(ping, first.end());
    EXPECT_LT(std::find(first.begin(), first.end(), "a.physics"), ping);
    EXPECT_GT(std::find(first.begin(), first.end(), "a.tick"), ping);
    EXPECT_EQ(a.pings, 1);
    // The interval counts from the request, not from the frame that ran the first call.
    frames(2, kDt);
    EXPECT_EQ(a.pings, 1);
    frames(1, kDt);  // 0.125 s after the request
    EXPECT_EQ(a.pings, 2);
    frames(8, kDt);
    EXPECT_EQ(a.pings, 4);
}

TEST_F(RefsAndTimers, IntervalZeroCallsOnceAfterTheDelay) {
    Probe& a = script<Probe>("a");
    ASSERT_TRUE(host().invokeRepeating(a, "Ping", 0.25f, 0));
    frames(7, kDt);
    EXPECT_EQ(a.pings, 0);
    frames(1, kDt);
    EXPECT_EQ(a.pings, 1);
    frames(20, kDt);
    EXPECT_EQ(a.pings, 1);
}

TEST_F(RefsAndTimers, ShortIntervalCatchesUpWithinALongFrame) {
    Probe& a = script<Probe>("a");
    ASSERT_TRUE(host().invokeRepeating(a, "Ping", 0, kDt / 4));
    frames(1, kDt);  // due at 0, 1/128, 2/128, 3/128 and 4/128
    EXPECT_EQ(a.pings, 5);
}

// Past the cap a timer drops what it could not call rather than owing it to later frames.
TEST_F(RefsAndTimers, CallsBeyondTheCapAreDroppedAndTheTimerKeepsPace) {
    Probe& a = script<Probe>("a");
    ASSERT_TRUE(host().invokeRepeating(a, "Ping", 0, 1.0f / 4096));
    frames(1, 1.0f);  // 4097 calls fall due
    EXPECT_EQ(a.pings, host::Host::kMaxCallsPerFrame);
    frames(1, kDt);  // then the 128 due in this frame, and no backlog
    EXPECT_EQ(a.pings, host::Host::kMaxCallsPerFrame + 128);
    frames(2, kDt);
    EXPECT_EQ(a.pings, host::Host::kMaxCallsPerFrame + 3 * 128);
}

TEST_F(RefsAndTimers, TooSmallIntervalOrUnknownOperationIsRefusedWithAnError) {
    Probe& a = script<Probe>("a");
    EXPECT_FALSE(host().invokeRepeating(a, "Ping", 0, 0.000005f));
    EXPECT_EQ(errorsContaining("too small"), 1u);
    EXPECT_FALSE(host().invokeRepeating(a, "Pong", 0, 1));
    EXPECT_EQ(errorsContaining("'Pong'"), 1u);
    frames(5, kDt);
    EXPECT_EQ(a.pings, 0);
}

TEST_F(RefsAndTimers, RepeatingCallStopsWithItsEntityAndSkipsWhileInactive) {
    Probe& a = script<Probe>("a");
    ASSERT_TRUE(host().invokeRepeating(a, "Ping", kDt, kDt));  // once per frame
    frames(2, kDt);
    EXPECT_EQ(a.pings, 2);
    entity("a").setActive(false);
    frames(2, kDt);
    EXPECT_EQ(a.pings, 2);
    entity("a").setActive(true);
    frames(1, kDt);
    EXPECT_EQ(a.pings, 3);
    host().destroy(entity("a"));
    takeLog();
    frames(3, kDt);
    EXPECT_EQ(pingsIn(takeLog()), 0u);
}

}  // namespace
}  // namespace host_core_test
