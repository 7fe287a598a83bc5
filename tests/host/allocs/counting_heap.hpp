// Counts the heap allocations this test program makes while counting is on.
#pragma once

#include <cstdint>

namespace allocs_test {

void startCounting();
// The allocations since startCounting; counting stops.
uint64_t stopCounting();

}  // namespace allocs_test
