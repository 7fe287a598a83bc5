// Every heap allocation of the process is counted, the libraries' (Bullet, SDL, the C++ runtime)
// as well as ours: the C library's allocator functions are replaced in the program that links
// counting_allocator.cpp and hand over to the C library's own. Under AddressSanitizer, which owns
// those functions, operator new in every form is counted instead. The benchmark binary links it,
// and so does the test program that asserts a steady frame allocates nothing (tests/game/allocs).
#pragma once

#include <cstdint>

namespace bench {

struct AllocCount {
    uint64_t calls = 0;  // malloc, calloc, realloc and the aligned forms; new and new[] call them
    uint64_t bytes = 0;  // as asked for
    // Of the calls, those through operator new and new[]: C++ code's (ours, the C++ libraries'),
    // not a C driver's own mallocs (Mesa's software rasteriser takes some every draw).
    uint64_t newCalls = 0;
};

AllocCount allocationsSoFar();

}  // namespace bench
