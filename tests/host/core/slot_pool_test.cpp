// The slot pool behind entity handles, physics object ids and voice ids: an id whose value is gone
// finds nothing, whatever its slot holds since.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ballgame/engine/ids/slot_pool.hpp"

namespace host_core_test {
namespace {

using host::nextGeneration;
using host::SlotPool;
using Pool = SlotPool<std::string>;
using Id = Pool::Id;

TEST(SlotPool, AnIdOfAGoneValueFindsNothingOnceItsSlotIsReused) {
    Pool pool;
    const Id a = pool.insert("a");
    const Id b = pool.insert("b");
    ASSERT_TRUE(pool.erase(a));
    const Id c = pool.insert("c");
    EXPECT_EQ(c.index, a.index);  // the slot is reused...
    EXPECT_NE(c, a);              // ...under a new generation

    EXPECT_EQ(pool.find(a), nullptr);
    EXPECT_FALSE(pool.erase(a));  // and the stale id cannot remove what took the slot
    ASSERT_NE(pool.find(c), nullptr);
    EXPECT_EQ(*pool.find(c), "c");
    EXPECT_EQ(*pool.find(b), "b");
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool.slotCount(), 2u);

    for (Id junk : {Id{}, Id{b.index, 0}, Id{b.index, b.generation + 1}, Id{99, 1}, Id{~0u, ~0u}}) {
        EXPECT_EQ(pool.find(junk), nullptr) << junk.index << "/" << junk.generation;
        EXPECT_FALSE(pool.erase(junk));
    }
    EXPECT_FALSE(Id{}.valid());
    EXPECT_EQ(pool.size(), 2u);
}

TEST(SlotPool, ReusesTheLastFreedSlotFirstAndVisitsInSlotOrder) {
    Pool pool;
    std::vector<Id> ids;
    for (const char* v : {"0", "1", "2", "3"}) ids.push_back(pool.insert(v));
    pool.erase(ids[1]);
    pool.erase(ids[3]);
    EXPECT_EQ(pool.insert("x").index, 3u);
    EXPECT_EQ(pool.insert("y").index, 1u);
    EXPECT_EQ(pool.insert("z").index, 4u);  // no free slot left: a new one

    std::string seen;
    pool.forEach([&](Id id, const std::string& v) {
        EXPECT_EQ(pool.find(id), &v);
        seen += v;
    });
    EXPECT_EQ(seen, "0y2xz");
    EXPECT_EQ(*pool.findFirst([](const std::string& v) { return v > "1"; }), "y");
    EXPECT_EQ(pool.findFirst([](const std::string& v) { return v == "none"; }), nullptr);
}

TEST(SlotPool, AVisitMayEraseWhatItVisits) {
    Pool pool;
    std::vector<Id> ids;
    for (const char* v : {"keep", "drop", "keep", "drop"}) ids.push_back(pool.insert(v));
    int visits = 0;
    pool.forEach([&](Id id, std::string& v) {
        ++visits;
        if (v == "drop") pool.erase(id);
        if (id == ids[0]) pool.erase(ids[2]);  // one not visited yet is skipped
    });
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_NE(pool.find(ids[0]), nullptr);
}

TEST(SlotPool, ClearMakesEveryIdStaleAndRefillsFromTheFirstSlot) {
    Pool pool;
    std::vector<Id> before;
    for (const char* v : {"a", "b", "c"}) before.push_back(pool.insert(v));
    pool.erase(before[0]);
    pool.clear();
    EXPECT_TRUE(pool.empty());
    std::vector<Id> after;
    for (const char* v : {"d", "e", "f", "g"}) after.push_back(pool.insert(v));
    for (uint32_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].index, i);
    for (Id old : before) EXPECT_EQ(pool.find(old), nullptr) << old.index;
    EXPECT_EQ(pool.size(), 4u);
}

// A value that looks itself up as it goes, as an entity's parts may.
struct SelfCheck {
    SlotPool<SelfCheck>* pool = nullptr;
    SlotPool<SelfCheck>::Id id;
    int* stillFound = nullptr;
    SelfCheck() = default;
    SelfCheck(SlotPool<SelfCheck>* p, SlotPool<SelfCheck>::Id i, int* found)
        : pool(p), id(i), stillFound(found) {}
    SelfCheck(SelfCheck&& o) noexcept { *this = std::move(o); }
    SelfCheck& operator=(SelfCheck&& o) noexcept {
        pool = std::exchange(o.pool, nullptr);
        id = o.id;
        stillFound = o.stillFound;
        return *this;
    }
    ~SelfCheck() {
        if (pool && pool->find(id)) ++*stillFound;
    }
};

TEST(SlotPool, AValueIsMadeWithItsOwnIdAndItsIdIsStaleAsItGoes) {
    SlotPool<SelfCheck> pool;
    int stillFound = 0;
    const auto make = [&](SlotPool<SelfCheck>::Id id) { return SelfCheck(&pool, id, &stillFound); };
    const auto a = pool.insertWith(make);
    const auto b = pool.insertWith(make);
    EXPECT_EQ(pool.find(a)->id, a);
    EXPECT_EQ(pool.find(b)->id, b);
    pool.erase(a);
    pool.clear();
    EXPECT_EQ(stillFound, 0);
}

TEST(SlotPool, AMakeThatThrowsLeavesThePoolAsItWas) {
    Pool pool;
    const Id a = pool.insert("a");
    pool.erase(a);
    const Id b = pool.insert("b");
    pool.erase(b);
    const auto fail = [](Id) -> std::string { throw std::runtime_error("no"); };
    EXPECT_THROW(pool.insertWith(fail), std::runtime_error);  // a free slot on offer
    EXPECT_THROW(pool.insertWith(fail), std::runtime_error);
    pool.insert("c");
    EXPECT_THROW(pool.insertWith(fail), std::runtime_error);  // a new slot on offer
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool.slotCount(), 1u);
    EXPECT_EQ(pool.insert("d"), (Id{1, 1}));
}

TEST(SlotPool, GenerationsSkipZeroWhenTheyWrap) {
    // Four billion reuses of one slot are too many to run; the step is what the pool takes.
    const struct {
        uint32_t from, to;
    } cases[] = {{1, 2}, {7, 8}, {UINT32_MAX - 1, UINT32_MAX}, {UINT32_MAX, 1}};
    for (const auto& c : cases) EXPECT_EQ(nextGeneration(c.from), c.to) << c.from;
}

TEST(SlotPool, AnIdSurvivesTheTripThroughOneNumber) {
    for (Id id : {Id{}, Id{0, 1}, Id{5, 9}, Id{UINT32_MAX, 1}, Id{1, UINT32_MAX}, Id{~0u, ~0u}})
        EXPECT_EQ(Id::fromBits(id.bits()), id) << id.index << "/" << id.generation;
    // No id the pool hands out is 0, which callers take for "nothing".
    Pool pool;
    EXPECT_NE(pool.insert("a").bits(), 0u);
    // Index first: sorting ids sorts by slot.
    EXPECT_LT((Id{1, 9}), (Id{2, 1}));
}

}  // namespace
}  // namespace host_core_test
