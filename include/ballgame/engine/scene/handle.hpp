// Generation-checked entity handles: a stale handle resolves to nothing in O(1).
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include "ballgame/engine/ids/slot_pool.hpp"

namespace host {

class Entity;

using EntityHandle = SlotId<Entity>;

}  // namespace host
