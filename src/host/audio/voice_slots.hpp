#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_AUDIO)
#error "a header of the engine's audio layer: no layer below it may include it"
#endif

#include <cstdint>
#include <vector>

#include "host/audio/audio_device.hpp"

namespace host::audio {

// Issues voice ids over a fixed set of slots. A slot's generation moves on each time it is claimed,
// so an old id never reaches the voice that took its slot.
class VoiceSlots {
  public:
    explicit VoiceSlots(uint32_t count) : generations_(count, 0) {}

    VoiceId claim(uint32_t index);

    // True when `id` names the latest voice claimed in its slot.
    bool current(VoiceId id) const {
        return id.valid() && id.index < generations_.size() &&
               generations_[id.index] == id.generation;
    }

    uint32_t size() const { return static_cast<uint32_t>(generations_.size()); }

  private:
    std::vector<uint32_t> generations_;
};

}  // namespace host::audio
