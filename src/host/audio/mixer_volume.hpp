#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_AUDIO)
#error "a header of the engine's audio layer: no layer below it may include it"
#endif

namespace host::audio {

constexpr int kMixerMaxVolume = 128;  // SDL_mixer's MIX_MAX_VOLUME

// What the mixer should hear for a volume from game code: NaN and negatives are 0, above 1 is 1.
float audibleVolume(float volume);

// audibleVolume() on SDL_mixer's 0..128 scale, rounded.
int mixerVolume(float volume);

}  // namespace host::audio
