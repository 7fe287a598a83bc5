// SDL is loaded on the first call into it, not linked: a headless run never calls it, so it never
// maps SDL and the sound, window and input libraries SDL itself links. Each SDL function the game
// calls is defined here with SDL's own signature (the headers check it) and forwards to the
// library's symbol, resolved once.
#ifdef BALLGAME_LOAD_SDL  // a page links SDL

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// The library's name on Linux desktops, then as a phone's package holds it.
constexpr const char* kNames[] = {"libSDL2-2.0.so.0", "libSDL2.so"};

[[noreturn]] void fail(const char* what, const char* why) {
    std::fprintf(stderr, "ballgame: %s (%s)\n", what, why ? why : "no reason given");
    std::fflush(stderr);
    // Exit handlers may call into SDL again.
    std::_Exit(1);
}

void* library() {
    static void* const handle = [] {
        void* h = nullptr;
        // Global, as a linked SDL is: what SDL and the GL driver load later resolves against it
        // and its libraries (local, the arm64 build's window runs corrupt the heap).
        for (const char* name : kNames)
            if ((h = dlopen(name, RTLD_NOW | RTLD_GLOBAL)) != nullptr) return h;
        fail("cannot load SDL2, libSDL2-2.0.so.0", dlerror());
    }();
    return handle;
}

template <class F>
F resolve(F, const char* name) {
    void* symbol = dlsym(library(), name);
    if (!symbol) fail(name, "not in the loaded libSDL2-2.0.so.0");
    return reinterpret_cast<F>(symbol);
}

}  // namespace

// The function pointer is resolved on first use; `decltype(&name)` keeps it SDL's exact type.
#define BG_SDL_FORWARD(ret, name, params, args)         \
    extern "C" ret SDLCALL name params {                \
        static const auto real = resolve(&name, #name); \
        return real args;                               \
    }

BG_SDL_FORWARD(int, SDL_BuildAudioCVT,
               (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate,
                SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate),
               (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
BG_SDL_FORWARD(void, SDL_ClearError, (void), ())
BG_SDL_FORWARD(SDL_Window*, SDL_CreateWindow,
               (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags))
BG_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
BG_SDL_FORWARD(void, SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))
BG_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
BG_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
BG_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
BG_SDL_FORWARD(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context),
               (window, context))
BG_SDL_FORWARD(void, SDL_GL_ResetAttributes, (void), ())
BG_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
BG_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval))
BG_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
BG_SDL_FORWARD(void, SDL_GameControllerClose, (SDL_GameController * c), (c))
BG_SDL_FORWARD(SDL_bool, SDL_GameControllerGetAttached, (SDL_GameController * c), (c))
BG_SDL_FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
BG_SDL_FORWARD(int, SDL_GameControllerRumble,
               (SDL_GameController * c, Uint16 low, Uint16 high, Uint32 duration_ms),
               (c, low, high, duration_ms))
BG_SDL_FORWARD(const char*, SDL_GetCurrentAudioDriver, (void), ())
BG_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), ())
BG_SDL_FORWARD(const char*, SDL_GetError, (void), ())
BG_SDL_FORWARD(const char*, SDL_GetHint, (const char* name), (name))
BG_SDL_FORWARD(const char*, SDL_GetKeyName, (SDL_Keycode key), (key))
BG_SDL_FORWARD(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app))
BG_SDL_FORWARD(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
BG_SDL_FORWARD(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
BG_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
BG_SDL_FORWARD(void, SDL_HapticClose, (SDL_Haptic * haptic), (haptic))
BG_SDL_FORWARD(SDL_Haptic*, SDL_HapticOpen, (int device_index), (device_index))
BG_SDL_FORWARD(int, SDL_HapticRumbleInit, (SDL_Haptic * haptic), (haptic))
BG_SDL_FORWARD(int, SDL_HapticRumblePlay, (SDL_Haptic * haptic, float strength, Uint32 length),
               (haptic, strength, length))
BG_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
BG_SDL_FORWARD(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
BG_SDL_FORWARD(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int device_index), (device_index))
BG_SDL_FORWARD(void*, SDL_LoadFunction, (void* handle, const char* name), (handle, name))
BG_SDL_FORWARD(void*, SDL_LoadObject, (const char* sofile), (sofile))
BG_SDL_FORWARD(SDL_AudioSpec*, SDL_LoadWAV_RW,
               (SDL_RWops * src, int freesrc, SDL_AudioSpec* format, Uint8** audio_buf,
                Uint32* audio_len),
               (src, freesrc, format, audio_buf, audio_len))
BG_SDL_FORWARD(int, SDL_NumHaptics, (void), ())
BG_SDL_FORWARD(int, SDL_NumJoysticks, (void), ())
BG_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))
BG_SDL_FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event))
BG_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
BG_SDL_FORWARD(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
BG_SDL_FORWARD(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
BG_SDL_FORWARD(int, SDL_RWclose, (SDL_RWops * context), (context))
BG_SDL_FORWARD(size_t, SDL_RWread, (SDL_RWops * context, void* ptr, size_t size, size_t maxnum),
               (context, ptr, size, maxnum))
BG_SDL_FORWARD(Sint64, SDL_RWsize, (SDL_RWops * context), (context))
BG_SDL_FORWARD(SDL_bool, SDL_ResetHint, (const char* name), (name))
BG_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
BG_SDL_FORWARD(SDL_bool, SDL_SetHintWithPriority,
               (const char* name, const char* value, SDL_HintPriority priority),
               (name, value, priority))
BG_SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
BG_SDL_FORWARD(Uint32, SDL_WasInit, (Uint32 flags), (flags))
BG_SDL_FORWARD(void, SDL_free, (void* mem), (mem))

// A variadic call cannot be forwarded as it stands: the message is formatted here.
extern "C" int SDLCALL SDL_SetError(SDL_PRINTF_FORMAT_STRING const char* fmt, ...) {
    static const auto real = resolve(&SDL_SetError, "SDL_SetError");
    char message[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message, sizeof message, fmt, args);
    va_end(args);
    return real("%s", message);
}

#endif
