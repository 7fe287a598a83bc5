// Gives touch fingers small, stable pointer numbers (1, 2, ...) in place of SDL's large ids.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <cstdint>
#include <map>
#include <utility>

namespace host::platform {

class FingerSlots {
  public:
    // The finger's number, giving it the lowest free one if it has none yet.
    int acquire(int64_t touchId, int64_t fingerId);
    // The finger's number, freed for the next finger to touch down.
    int release(int64_t touchId, int64_t fingerId);

  private:
    std::map<std::pair<int64_t, int64_t>, int> slots_;
};

}  // namespace host::platform
