#include "host/audio/voice_slots.hpp"

namespace host::audio {

VoiceId VoiceSlots::claim(uint32_t index) {
    uint32_t& generation = generations_.at(index);
    ++generation;
    // 0 marks "no voice"; after a wrap an id four billion plays old could match again, which no
    // game keeps that long.
    if (generation == 0) generation = 1;
    return VoiceId{index, generation};
}

}  // namespace host::audio
