// A sound clip's header and samples read as the mixer would read them, from any bytes: a clip it
// accepts has a rate, channels and samples.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/audio/clip_info.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!source) return 0;
    std::string error;
    const auto info = host::audio::readClipInfo(source, error);
    SDL_RWclose(source);
    if (info && (info->sampleRate <= 0 || info->channels <= 0 || info->frames == 0)) std::abort();
    if (!info && error.empty()) std::abort();
    return 0;
}
