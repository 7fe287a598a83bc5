// Mesa's software rasteriser mallocs and frees large vertex and bin buffers on every draw. The C
// library hands the freed top of the heap (and every block past its mmap threshold) back to the
// kernel, so each frame faults the same pages in again: hundreds of page faults a frame at a few
// hundred coins. Keeping freed memory in the heap makes a steady frame map nothing.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <cstddef>

namespace host::render {

// Largest block still taken from the heap rather than mapped on its own (the C library's cap).
inline constexpr size_t kHeapBlockCap = size_t{32} << 20;
// Freed memory at the top of the heap that is kept rather than given back.
inline constexpr size_t kHeapKeep = size_t{256} << 20;

// Tells the C library to keep freed memory, process-wide. False where it cannot (not glibc, or a
// sanitizer's allocator): nothing changes there.
bool keepFreedHeapMemory();

}  // namespace host::render
