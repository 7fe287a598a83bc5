// Generation-checked entity handles: a stale handle resolves to nothing in O(1).
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <cstdint>

namespace host {

struct EntityHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live entity
    bool operator==(const EntityHandle&) const = default;
};

}  // namespace host
