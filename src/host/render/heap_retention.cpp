#include "host/render/heap_retention.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BALLGAME_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BALLGAME_SANITIZED_HEAP 1
#endif

namespace host::render {

bool keepFreedHeapMemory() {
#if defined(__GLIBC__) && !defined(BALLGAME_SANITIZED_HEAP)
    // Setting either fixes both thresholds, so glibc's own sliding of them stops too.
    return mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapBlockCap)) == 1 &&
           mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapKeep)) == 1;
#else
    return false;
#endif
}

}  // namespace host::render
