// A sound clip's format and length, read from any source the way the mixer will read it.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_AUDIO)
#error "a header of the engine's audio layer: no layer below it may include it"
#endif

#include <cstdint>
#include <optional>
#include <string>

struct SDL_RWops;

namespace host::platform {
class AssetReader;
}

namespace host::audio {

struct ClipInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;  // of the decoded samples
    uint64_t frames = 0;

    double seconds() const { return static_cast<double>(frames) / sampleRate; }
};

// Reads a WAV clip from `source` through SDL_LoadWAV_RW, which decodes it whole, so what it
// accepts is what the mixer plays. A clip without samples is refused too (looped, it would spin
// the mixer). `source` is left open at wherever SDL stopped. On failure returns nothing and sets
// `error` to what is wrong (the caller adds the file's name).
std::optional<ClipInfo> readClipInfo(SDL_RWops* source, std::string& error);

// Reads the asset `name` into `bytes` and checks it as above; `error` names the file.
std::optional<ClipInfo> readClip(const platform::AssetReader& assets, const std::string& name,
                                 std::string& bytes, std::string& error);

}  // namespace host::audio
