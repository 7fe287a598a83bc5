// Values coming and going in a slot pool take nothing from the heap once it has its room: the
// entities, physics objects and voices of a steady frame rely on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ballgame/engine/ids/slot_pool.hpp"
#include "counting_allocator.hpp"

namespace host_allocs_test {
namespace {

using Pool = host::SlotPool<uint64_t>;

// Fills the pool to `live` values, then empties it, in an order that frees every slot at once.
void churn(Pool& pool, uint32_t live, int rounds) {
    std::vector<Pool::Id> ids;
    ids.reserve(live);
    const uint64_t before = bench::allocationsSoFar().calls;
    for (int r = 0; r < rounds; ++r) {
        ids.clear();
        for (uint32_t i = 0; i < live; ++i) ids.push_back(pool.insert(i));
        // Every other one first, then the rest: the free list ends up holding every slot.
        for (size_t i = 0; i < ids.size(); i += 2) pool.erase(ids[i]);
        for (size_t i = 1; i < ids.size(); i += 2) pool.erase(ids[i]);
    }
    EXPECT_EQ(bench::allocationsSoFar().calls - before, 0u) << live << " live values";
}

TEST(SlotPoolHeap, NothingIsAllocatedWithinTheReservedRoom) {
    for (uint32_t room : {1u, 7u, 64u, 1000u}) {
        Pool pool(room);
        const uint64_t before = bench::allocationsSoFar().calls;
        for (uint32_t i = 0; i < room; ++i) pool.insert(i);
        EXPECT_EQ(bench::allocationsSoFar().calls - before, 0u) << room;
        pool.clear();
        churn(pool, room, 3);
    }
}

TEST(SlotPoolHeap, AGrownPoolFreesAndRefillsWithoutAllocating) {
    // Grown one value at a time, as a scene grows it: the free list must still find room for
    // every slot when all of them go at once.
    for (uint32_t live : {3u, 33u, 513u}) {
        Pool pool;
        std::vector<Pool::Id> ids;
        for (uint32_t i = 0; i < live; ++i) ids.push_back(pool.insert(i));
        const uint64_t before = bench::allocationsSoFar().calls;
        for (Pool::Id id : ids) pool.erase(id);
        EXPECT_EQ(bench::allocationsSoFar().calls - before, 0u) << live;
        churn(pool, live, 3);
    }
}

}  // namespace
}  // namespace host_allocs_test
