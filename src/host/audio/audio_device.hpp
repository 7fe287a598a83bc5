#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_AUDIO)
#error "a header of the engine's audio layer: no layer below it may include it"
#endif

#include <cstdint>
#include <memory>
#include <string>

#include "ballgame/engine/ids/slot_pool.hpp"

namespace host::platform {
class AssetReader;
}

namespace host::audio {

using ClipId = int32_t;  // -1 = none
constexpr ClipId kNoClip = -1;

// Voices at once; both devices keep the same limit so a silent run drops the same sounds.
constexpr uint32_t kMaxVoices = 32;
// What the sound card is opened for (16-bit samples); every clip must convert to it.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

struct VoiceTag;

// Names one playing sound. A default id names nothing; an id kept after its sound ended names
// nothing either, even once its slot plays another sound.
using VoiceId = SlotId<VoiceTag>;

// The game's sound output. Used from one thread (the game loop). Every call takes any id, stale or
// made up, and any volume without harm: an unknown voice is simply not playing.
class AudioDevice {
  public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice();

    // False for the silent device, so the game can tell the player there is no sound.
    virtual bool real() const = 0;

    // Loads a WAV file through the asset reader. The same file (however its path is spelled) gives
    // the same id without being read again. A missing or bad file gives kNoClip and an error that
    // names it; nothing is kept, so a later load of the fixed file works.
    virtual ClipId load(const platform::AssetReader& assets, const std::string& name,
                        std::string& error) = 0;

    // Length of a loaded clip in seconds; 0 for an unknown id.
    virtual double duration(ClipId clip) const = 0;

    // Starts a clip. Returns an invalid id for an unknown clip or when every voice is busy
    // (kMaxVoices at once): a sound that cannot play is dropped, never a running one cut off.
    virtual VoiceId play(ClipId clip, bool loop, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;

    // The mixer hears NaN and negatives as 0 and anything above 1 as 1; volume() gives back the
    // value as given (0 for a voice that is not playing).
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual float volume(VoiceId voice) const = 0;

    virtual bool playing(VoiceId voice) const = 0;

    // Seconds into the clip; a loop wraps back to 0 at its end. 0 for a voice that is not playing.
    virtual double position(VoiceId voice) const = 0;

    // Moves the silent device's clocks (negative or non-finite steps are ignored). The real device
    // follows its sound card and ignores this.
    virtual void advance(double seconds) = 0;

    virtual int playingCount() const = 0;

    // Holds every voice where it is (a sound started meanwhile waits too), or lets them go on.
    virtual void setPaused(bool paused) = 0;
    virtual bool paused() const = 0;
};

// Opens the sound card through SDL2_mixer (44100 Hz stereo). On success `message` says which driver
// opened; on failure it says why, and the result is nullptr: the game then runs with
// makeSilentAudio(). Only one can be open at a time, since SDL_mixer is process-wide.
std::unique_ptr<AudioDevice> openSdlAudio(std::string& message);

// Plays nothing and runs on advance() alone, so headless runs and tests are deterministic. It
// still reads each clip as the mixer would, so a broken file fails here exactly as on the sound
// card.
std::unique_ptr<AudioDevice> makeSilentAudio();

}  // namespace host::audio
