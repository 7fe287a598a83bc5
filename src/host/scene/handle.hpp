// Generation-checked entity handles: a stale handle resolves to nothing in O(1).
#pragma once

#include "host/core/slot_pool.hpp"

namespace host {

class Entity;

using EntityHandle = SlotId<Entity>;

}  // namespace host
