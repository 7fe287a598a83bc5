/*
 * Puts counting versions of the allocation functions in front of the real allocator. Each request
 * adds to process-wide atomic totals before memory is sought, so failed ones can count too, and
 * nothing is subtracted on release. One of two sets is compiled: either the new operators add to
 * all the totals themselves, or they add only to newCalls and leave calls and bytes to the
 * replaced malloc family beneath them. allocationsSoFar() reads the running totals, and callers
 * subtract two readings to measure a span.
 */
#include "counting_allocator.hpp"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BALLGAME_COUNT_NEW_ONLY 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BALLGAME_COUNT_NEW_ONLY 1
#endif

namespace {

// Constant initialisation makes the counters ready before any static constructor allocates.
// Relaxed order is enough because they are only sums and guard no other data.
std::atomic<uint64_t> calls{0};
std::atomic<uint64_t> bytes{0};
std::atomic<uint64_t> newCalls{0};

void noteNew() {
    newCalls.fetch_add(1, std::memory_order_relaxed);
}

// A breakpoint here shows where a counted allocation comes from.
__attribute__((noinline)) void note(size_t size) {
    // Nothing called here may allocate, or the replaced malloc would call itself without end.
    calls.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
}

}  // namespace

namespace bench {

// The three loads are separate, so an allocation on another thread in between can show in one
// total and not in another.
AllocCount allocationsSoFar() {
    return {calls.load(std::memory_order_relaxed), bytes.load(std::memory_order_relaxed),
            newCalls.load(std::memory_order_relaxed)};
}

}  // namespace bench

#ifdef BALLGAME_COUNT_NEW_ONLY

namespace {
void* allocate(std::size_t size) {
    noteNew();
    note(size);
    // new must return a non-null pointer even for size 0, where malloc may return null, so one
    // byte is requested. The count above still records 0 bytes.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    noteNew();
    note(size);
    void* p = nullptr;
    if (posix_memalign(&p, static_cast<std::size_t>(alignment), size ? size : 1) == 0) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// The nothrow forms hand malloc's null to the caller instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    noteNew();
    note(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    noteNew();
    note(size);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
// Plain and aligned memory both come from functions whose blocks free() takes, so every form of
// delete ends there and ignores size and alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

#else

// glibc's own allocator under its internal names; defining malloc and friends in the program
// puts these in front of it for every library the program loads, and new and new[] come through
// them.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) noexcept {
    note(size);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
    note(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept {
    // The whole new size is counted, not the growth: taking a block from 100 to 150 bytes adds
    // 150.
    note(size);
    return __libc_realloc(p, size);
}
// Blocks from the __libc_ functions must go back to the same allocator; releases are not counted.
void free(void* p) noexcept {
    __libc_free(p);
}
void* memalign(size_t alignment, size_t size) noexcept {
    note(size);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
    note(size);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    // A bad alignment is refused before it counts: 24 is a multiple of 8, but 24 & 23 is 16, so it
    // is no power of two.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    note(size);
    void* p = __libc_memalign(alignment, size);
    // Null for size 0 is a success. On failure *out is left alone and the error is returned.
    if (!p && size) return ENOMEM;
    *out = p;
    return 0;
}
}  // extern "C"

// new and new[] count as new, then as the malloc they call; delete stays the C++ runtime's.
namespace {
// Calling note() here as well would count the request twice. A new of size 0 records 1 byte, since
// malloc sees the raised size.
void* allocate(std::size_t size) {
    noteNew();
    if (void* p = malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    noteNew();
    void* p = nullptr;
    if (posix_memalign(&p, static_cast<std::size_t>(alignment), size ? size : 1) == 0) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    noteNew();
    return malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    noteNew();
    return malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}

#endif
