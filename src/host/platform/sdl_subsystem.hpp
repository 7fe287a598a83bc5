// Holds SDL subsystems started for as long as it lives; SDL counts starts, so windows, haptics
// and others can each hold their own.
#pragma once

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
