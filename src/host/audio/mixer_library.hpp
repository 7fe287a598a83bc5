// SDL2_mixer, loaded when a sound device first opens: a run without sound (headless, tests)
// never maps it nor the decoders it brings, which cost start-up time and memory.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_AUDIO)
#error "a header of the engine's audio layer: no layer below it may include it"
#endif

#include <SDL_mixer.h>

#include <string>

namespace host::audio {

struct MixerLibrary {
    decltype(&::Mix_OpenAudio) openAudio;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_QuerySpec) querySpec;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_LoadWAV_RW) loadWavRw;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_PlayChannel) playChannel;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_Playing) playing;
    decltype(&::Mix_Pause) pause;
    decltype(&::Mix_Resume) resume;
    decltype(&::Mix_Volume) volume;
    decltype(&::Mix_RegisterEffect) registerEffect;
    decltype(&::Mix_UnregisterAllEffects) unregisterAllEffects;
};

// The library, loaded once for the process; null with `error` when it is not installed.
const MixerLibrary* mixerLibrary(std::string& error);

}  // namespace host::audio
