// Holds SDL subsystems started for as long as it lives; SDL counts starts, so windows, haptics
// and others can each hold their own.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <cstdint>
#include <string>

namespace host::platform {

class SdlSubsystem {
  public:
    // `flags` are SDL_INIT_* values. On failure ok() is false and error() holds SDL's reason.
    explicit SdlSubsystem(uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    uint32_t flags_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace host::platform
