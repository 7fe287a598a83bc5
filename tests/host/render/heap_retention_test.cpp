#include "host/render/heap_retention.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>

namespace host_render_test {

using namespace host::render;
namespace {

long threadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Page faults of taking a block of `bytes`, writing all of it and freeing it.
long faultsOfABlock(size_t bytes) {
    const long before = threadPageFaults();
    void* block = std::malloc(bytes);
    // Keeps the compiler from dropping the block.
    asm volatile("" : : "r"(block) : "memory");
    std::memset(block, 1, bytes);
    asm volatile("" : : "r"(block) : "memory");
    std::free(block);
    return threadPageFaults() - before;
}

// A renderer's frame takes and frees the same large buffers again and again: after the first
// time, they come back without a page fault (a 4 KB page each otherwise: about a thousand here).
TEST(HeapRetention, AFreedLargeBlockComesBackWithoutPageFaults) {
    if (!keepFreedHeapMemory()) GTEST_SKIP() << "this C library keeps its own thresholds";
    for (size_t bytes : {size_t{4} << 20, size_t{24} << 20}) {
        faultsOfABlock(bytes);
        EXPECT_LT(faultsOfABlock(bytes), 16) << bytes << " bytes";
        EXPECT_LT(faultsOfABlock(bytes / 2), 16) << bytes / 2 << " bytes";
    }
}

}  // namespace
}  // namespace host_render_test
