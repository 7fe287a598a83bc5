#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace host::audio {

enum class WavEncoding : uint16_t { Pcm = 1, Float = 3 };

struct WavInfo {
    WavEncoding encoding = WavEncoding::Pcm;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
    uint64_t frames = 0;

    double seconds() const { return static_cast<double>(frames) / sampleRate; }
};

// Reads a WAV file's header chunks (not its samples). Accepts what SDL's loader decodes the same
// way: PCM 8/16/24/32-bit and 32-bit float, 1 to 8 channels, with a data chunk that is all there
// and not empty (an empty clip would spin the mixer when looped). On failure returns nothing and
// sets `error` to "<file>: <what is wrong>".
std::optional<WavInfo> readWavInfo(const std::filesystem::path& file, std::string& error);

}  // namespace host::audio
