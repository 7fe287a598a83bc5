// The sound card through SDL2_mixer: one mixer channel per voice.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <vector>

#include "host/audio/audio_device.hpp"
#include "host/audio/clip_info.hpp"
#include "host/audio/clip_paths.hpp"
#include "host/audio/mixer_library.hpp"
#include "host/audio/mixer_volume.hpp"
#include "host/platform/asset_reader.hpp"

namespace host::audio {
namespace {

static_assert(kMixerMaxVolume == MIX_MAX_VOLUME);

// The mixer's functions, set when the first device opens; the same for the whole process.
const MixerLibrary* mix = nullptr;

constexpr int kBufferFrames = 1024;  // ~23 ms: short enough that a blip is heard on the frame

// Runs on the audio thread for every piece of a channel the mixer feeds out, loops included, so
// the count follows what was really played, even while the device stalls.
void SDLCALL countMixedBytes(int /*channel*/, void* /*stream*/, int len, void* counter) {
    static_cast<std::atomic<uint64_t>*>(counter)->fetch_add(static_cast<uint64_t>(len),
                                                            std::memory_order_relaxed);
}

std::string sdlError() {
    const char* text = Mix_GetError();
    return text != nullptr && *text != '\0' ? text : "no reason given";
}

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { mix->freeChunk(chunk); }
};

class SdlAudio final : public AudioDevice {
  public:
    SdlAudio() = default;
    ~SdlAudio() override;

    // Brings up SDL audio and the mixer; whatever came up is undone by the destructor.
    bool open(std::string& message);

    bool real() const override { return true; }
    ClipId load(const platform::AssetReader& assets, const std::string& name,
                std::string& error) override;
    double duration(ClipId clip) const override { return known(clip) ? clips_[clip].seconds : 0.0; }
    VoiceId play(ClipId clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    float volume(VoiceId voice) const override;
    bool playing(VoiceId voice) const override { return live(voice); }
    double position(VoiceId voice) const override;
    void advance(double /*seconds*/) override {}
    int playingCount() const override { return mix->playing(-1); }
    void setPaused(bool paused) override;
    bool paused() const override { return paused_; }

  private:
    struct Clip {
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
        double seconds = 0.0;
    };
    struct Voice {
        float volume = 0.0f;
        double seconds = 0.0;
        bool loop = false;
    };

    bool known(ClipId clip) const { return clip >= 0 && clip < static_cast<ClipId>(clips_.size()); }
    // The mixer ends channels on its own thread, so Mix_Playing is the truth for "still going".
    bool live(VoiceId voice) const {
        return voices_.contains(voice) && mix->playing(static_cast<int>(voice.index)) != 0;
    }

    bool sdlUp_ = false;
    bool mixerUp_ = false;
    bool paused_ = false;
    double bytesPerSecond_ = 0.0;
    ClipPaths paths_;
    std::vector<Clip> clips_;  // by clip id
    // Never more than kMaxVoices slots: a voice's index is its mixer channel.
    SlotPool<Voice, VoiceTag> voices_{kMaxVoices};
    std::array<std::atomic<uint64_t>, kMaxVoices> mixed_{};  // bytes fed out, by channel
};

bool SdlAudio::open(std::string& message) {
    if (!(mix = mixerLibrary(message))) return false;
    // SDL_mixer counts opens rather than failing; a second device would share and fight over the
    // same channels.
    if (mix->querySpec(nullptr, nullptr, nullptr) != 0) {
        message = "audio: the mixer is already open; only one sound device at a time";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        message = "audio: SDL audio did not start: " + sdlError();
        return false;
    }
    sdlUp_ = true;
    if (mix->openAudio(kMixRate, AUDIO_S16SYS, kMixChannels, kBufferFrames) != 0) {
        const char* driver = SDL_GetCurrentAudioDriver();
        message = std::string("audio: no sound device opened on driver '") +
                  (driver != nullptr ? driver : "none") + "': " + sdlError();
        return false;
    }
    mixerUp_ = true;
    if (mix->allocateChannels(static_cast<int>(kMaxVoices)) != static_cast<int>(kMaxVoices)) {
        message = "audio: the mixer could not make " + std::to_string(kMaxVoices) +
                  " channels: " + sdlError();
        return false;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    mix->querySpec(&rate, &format, &channels);
    bytesPerSecond_ = static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (!(bytesPerSecond_ > 0.0)) {
        message = "audio: the sound device reported no usable format";
        return false;
    }
    message = std::string("audio: driver '") + SDL_GetCurrentAudioDriver() + "', " +
              std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels";
    return true;
}

SdlAudio::~SdlAudio() {
    if (mixerUp_) {
        mix->haltChannel(-1);  // also drops our counting effects before their counters go away
        clips_.clear();        // chunks must be freed while the mixer is still open
        mix->closeAudio();
    }
    if (sdlUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::load(const platform::AssetReader& assets, const std::string& name,
                      std::string& error) {
    const std::string file = assets.describe(name);
    if (ClipId known = paths_.find(file); known != kNoClip) return known;
    // Checked as the silent device checks it, so both accept and reject the same files.
    std::string bytes;
    if (!readClip(assets, name, bytes, error)) return kNoClip;
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk(mix->loadWavRw(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), /*freesrc=*/1));
    if (!chunk) {
        error = file + ": SDL_mixer cannot decode it: " + sdlError();
        return kNoClip;
    }
    const double seconds = chunk->alen / bytesPerSecond_;
    clips_.push_back(Clip{std::move(chunk), seconds});
    return paths_.add(file);
}

VoiceId SdlAudio::play(ClipId clip, bool loop, float volume) {
    if (!known(clip)) return {};
    // The mixer ends voices on its own; their channels are free again once it has.
    voices_.forEach([this](VoiceId id, Voice&) {
        if (mix->playing(static_cast<int>(id.index)) == 0) voices_.erase(id);
    });
    if (voices_.size() >= kMaxVoices) return {};
    const VoiceId id = voices_.insert(Voice{volume, clips_[clip].seconds, loop});
    const int channel = static_cast<int>(id.index);
    // The channel is idle, so the audio thread does not touch it until it starts playing.
    mix->unregisterAllEffects(channel);
    mixed_[id.index].store(0, std::memory_order_relaxed);
    mix->volume(channel, mixerVolume(volume));
    mix->registerEffect(channel, countMixedBytes, nullptr, &mixed_[id.index]);
    if (mix->playChannel(channel, clips_[clip].chunk.get(), loop ? -1 : 0) < 0) {
        mix->unregisterAllEffects(channel);
        voices_.erase(id);
        return {};
    }
    if (paused_) mix->pause(channel);
    return id;
}

void SdlAudio::setPaused(bool paused) {
    paused_ = paused;
    if (paused)
        mix->pause(-1);
    else
        mix->resume(-1);
}

void SdlAudio::stop(VoiceId voice) {
    if (!voices_.contains(voice)) return;
    mix->haltChannel(static_cast<int>(voice.index));
    voices_.erase(voice);
}

void SdlAudio::setVolume(VoiceId voice, float volume) {
    if (!live(voice)) return;
    voices_.find(voice)->volume = volume;
    mix->volume(static_cast<int>(voice.index), mixerVolume(volume));
}

float SdlAudio::volume(VoiceId voice) const {
    return live(voice) ? voices_.find(voice)->volume : 0.0f;
}

double SdlAudio::position(VoiceId voice) const {
    if (!live(voice)) return 0.0;
    const Voice& v = *voices_.find(voice);
    // What the mixer has fed out, which runs about one buffer (~23 ms) ahead of the speaker.
    const double fed = mixed_[voice.index].load(std::memory_order_relaxed) / bytesPerSecond_;
    return v.loop ? std::fmod(fed, v.seconds) : std::min(fed, v.seconds);
}

}  // namespace

std::unique_ptr<AudioDevice> openSdlAudio(std::string& message) {
    // Made before anything opens, so a failure part way is undone by its destructor.
    auto device = std::make_unique<SdlAudio>();
    if (!device->open(message)) return nullptr;
    return device;
}

}  // namespace host::audio
