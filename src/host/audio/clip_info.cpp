/*
 * Checks a WAV clip by decoding it and asking SDL for a conversion to the mix format, then reports
 * its format and length. readClip fetches the asset's bytes, wraps them as an SDL source and
 * passes that to readClipInfo. The file's bytes stay with the caller, while the decoded samples
 * are thrown away.
 */
#include "host/audio/clip_info.hpp"

#include <SDL.h>

#include "host/audio/audio_device.hpp"
#include "host/platform/asset_reader.hpp"

namespace host::audio {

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
    // SDL takes the size as an int, so a larger file is refused before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(SDL_MAX_SINT32)) {
        error = assets.describe(name) + (bytes.empty() ? ": is empty" : ": is too large");
        return std::nullopt;
    }
    // The source reads straight from `bytes` without a copy, so the string must stay unchanged
    // until the source is closed.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::optional<ClipInfo> info = readClipInfo(source, error);
    if (source) SDL_RWclose(source);
    if (!info) error = assets.describe(name) + ": " + error;
    return info;
}

}  // namespace host::audio
