#include "host/audio/clip_info.hpp"

#include <SDL.h>

#include "host/audio/audio_device.hpp"
#include "host/platform/asset_reader.hpp"

namespace host::audio {

namespace {

uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// The plain layout the game's own clips have: RIFF, a 16-byte PCM "fmt " chunk of 8 or 16 bits
// and 1 to 8 channels, then a "data" chunk of whole frames up to the end of the file. SDL reads
// such a file to exactly these figures; knowing them here keeps SDL unloaded in a headless run.
// Anything else is left to SDL, which knows every case and how to name what is wrong.
std::optional<ClipInfo> plainPcm(const std::string& b) {
    constexpr size_t kHeader = 44;
    if (b.size() <= kHeader || b.compare(0, 4, "RIFF") != 0 || le(b, 4, 4) != b.size() - 8 ||
        b.compare(8, 8, "WAVEfmt ") != 0 || le(b, 16, 4) != 16 || le(b, 20, 2) != 1 ||
        b.compare(36, 4, "data") != 0 || le(b, 40, 4) != b.size() - kHeader)
        return std::nullopt;
    const uint32_t channels = le(b, 22, 2), rate = le(b, 24, 4), bits = le(b, 34, 2);
    const uint32_t frameBytes = channels * (bits / 8);
    if (channels < 1 || channels > 8 || rate < 1 || rate > 384000 || (bits != 8 && bits != 16) ||
        le(b, 32, 2) != frameBytes || le(b, 28, 4) != rate * frameBytes ||
        (b.size() - kHeader) % frameBytes != 0)
        return std::nullopt;
    ClipInfo info;
    info.sampleRate = static_cast<int>(rate);
    info.channels = static_cast<int>(channels);
    info.bitsPerSample = static_cast<int>(bits);
    info.frames = (b.size() - kHeader) / frameBytes;
    return info;
}

}  // namespace

std::optional<ClipInfo> readClipInfo(SDL_RWops* source, std::string& error) {
    if (!source) {
        error = "nothing to read";
        return std::nullopt;
    }
    SDL_AudioSpec clip{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    // Keeps a message left by an earlier SDL call from being reported as the reason here.
    SDL_ClearError();
    if (!SDL_LoadWAV_RW(source, /*freesrc=*/0, &clip, &samples, &bytes)) {
        const char* why = SDL_GetError();
        error =
            std::string("not a WAV clip SDL can play: ") + (why && *why ? why : "no reason given");
        return std::nullopt;
    }
    SDL_FreeWAV(samples);
    // The mixer converts every clip to the card's format when it loads it; one it cannot convert
    // (more than 8 channels, say) is refused here, so the silent device refuses it too.
    SDL_AudioCVT cvt;
    // 0 means no conversion is needed and 1 that one is; only a negative result is a failure.
    if (SDL_BuildAudioCVT(&cvt, clip.format, clip.channels, clip.freq, AUDIO_S16SYS, kMixChannels,
                          kMixRate) < 0) {
        error = std::string("the mixer cannot convert it: ") + SDL_GetError();
        return std::nullopt;
    }
    ClipInfo info;
    info.sampleRate = clip.freq;
    info.channels = clip.channels;
    info.bitsPerSample = SDL_AUDIO_BITSIZE(clip.format);
    // A frame is one sample for each channel: 16-bit stereo takes 2 * 2 = 4 bytes, so 176400 bytes
    // make 44100 frames.
    const uint64_t frameBytes =
        static_cast<uint64_t>(clip.channels) * static_cast<uint64_t>(info.bitsPerSample / 8);
    info.frames = frameBytes > 0 ? bytes / frameBytes : 0;
    if (info.sampleRate <= 0 || info.frames == 0) {
        error = "no audio data (empty data chunk)";
        return std::nullopt;
    }
    return info;
}

std::optional<ClipInfo> readClip(const platform::AssetReader& assets, const std::string& name,
                                 std::string& bytes, std::string& error) {
    if (!assets.read(name, bytes, error)) return std::nullopt;
    if (bytes.empty() || bytes.size() > static_cast<size_t>(SDL_MAX_SINT32)) {
        error = assets.describe(name) + (bytes.empty() ? ": is empty" : ": is too large");
        return std::nullopt;
    }
    if (std::optional<ClipInfo> plain = plainPcm(bytes)) return plain;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::optional<ClipInfo> info = readClipInfo(source, error);
    if (source) SDL_RWclose(source);
    if (!info) error = assets.describe(name) + ": " + error;
    return info;
}

}  // namespace host::audio
