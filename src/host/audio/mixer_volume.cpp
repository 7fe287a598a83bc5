#include "host/audio/mixer_volume.hpp"

#include <cmath>

namespace host::audio {

float audibleVolume(float volume) {
    // Written so NaN fails the first test: converting NaN or inf to int is undefined.
    if (!(volume > 0.0f)) return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(audibleVolume(volume) * kMixerMaxVolume));
}

}  // namespace host::audio
