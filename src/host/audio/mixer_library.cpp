/*
 * Fills one table of SDL2_mixer function pointers that the whole process shares. The first call of
 * mixerLibrary() runs load(), which tries the library names in order and then looks up each
 * function by name. One missing function fails the whole load, so a table that is handed out has
 * no null entry. An Emscripten build takes the addresses of linked-in functions instead.
 */
#include "host/audio/mixer_library.hpp"

#include <SDL_loadso.h>

#include <cstring>
#include <optional>

namespace host::audio {

namespace {

#ifdef __EMSCRIPTEN__
// A page loads nothing at run time: the mixer is linked in.
std::optional<MixerLibrary> load(std::string&) {
    // Filled by position, so this order must follow the fields of MixerLibrary.
    return MixerLibrary{&::Mix_OpenAudio,      &::Mix_CloseAudio,
                        &::Mix_QuerySpec,      &::Mix_AllocateChannels,
                        &::Mix_LoadWAV_RW,     &::Mix_FreeChunk,
                        &::Mix_PlayChannel,    &::Mix_HaltChannel,
                        &::Mix_Playing,        &::Mix_Pause,
                        &::Mix_Resume,         &::Mix_Volume,
                        &::Mix_RegisterEffect, &::Mix_UnregisterAllEffects};
}
#else
// The library's name on Linux desktops, then as a phone's package holds it.
constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

// F is deduced from the table's field, so nothing checks that `name` is the function that field
// stands for; each pair below must be matched by hand.
template <class F>
bool resolve(void* library, const char* name, F& out, std::string& error) {
    void* symbol = SDL_LoadFunction(library, name);
    if (!symbol) {
        error = std::string("audio: SDL2_mixer has no ") + name;
        return false;
    }
    static_assert(sizeof(F) == sizeof(symbol));
    // Copies the pointer's bits, since C++ does not guarantee a cast from void* to a function
    // pointer; the assertion above makes sure the sizes agree.
    std::memcpy(&out, &symbol, sizeof out);
    return true;
}

std::optional<MixerLibrary> load(std::string& error) {
    void* library = nullptr;
    for (const char* name : kNames)
        if ((library = SDL_LoadObject(name)) != nullptr) break;
    if (!library) {
        // When both names fail, this is SDL's reason for the last one tried.
        error = std::string("audio: SDL2_mixer did not load: ") + SDL_GetError();
        return std::nullopt;
    }
    // Never closed: the mixer's thread and its exit handlers outlive any device.
    MixerLibrary m{};
    if (!resolve(library, "Mix_OpenAudio", m.openAudio, error) ||
        !resolve(library, "Mix_CloseAudio", m.closeAudio, error) ||
        !resolve(library, "Mix_QuerySpec", m.querySpec, error) ||
        !resolve(library, "Mix_AllocateChannels", m.allocateChannels, error) ||
        !resolve(library, "Mix_LoadWAV_RW", m.loadWavRw, error) ||
        !resolve(library, "Mix_FreeChunk", m.freeChunk, error) ||
        !resolve(library, "Mix_PlayChannel", m.playChannel, error) ||
        !resolve(library, "Mix_HaltChannel", m.haltChannel, error) ||
        !resolve(library, "Mix_Playing", m.playing, error) ||
        !resolve(library, "Mix_Pause", m.pause, error) ||
        !resolve(library, "Mix_Resume", m.resume, error) ||
        !resolve(library, "Mix_Volume", m.volume, error) ||
        !resolve(library, "Mix_RegisterEffect", m.registerEffect, error) ||
        !resolve(library, "Mix_UnregisterAllEffects", m.unregisterAllEffects, error))
        return std::nullopt;
    return m;
}
#endif

}  // namespace

const MixerLibrary* mixerLibrary(std::string& error) {
    static std::string failure;
    // Runs once, after `failure` exists for it to write to. A failed load is not tried again:
    // later calls get the same text.
    static const std::optional<MixerLibrary> library = load(failure);
    if (!library) error = failure;
    return library ? &*library : nullptr;
}

}  // namespace host::audio
