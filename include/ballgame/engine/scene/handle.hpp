// Generation-checked entity handles: a stale handle resolves to nothing in O(1).
#pragma once

#include <cstdint>

namespace host {

struct EntityHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live entity
    bool operator==(const EntityHandle&) const = default;
};

}  // namespace host
