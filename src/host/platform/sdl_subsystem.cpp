/*
 * Starts the flagged SDL subsystems on construction; destruction stops them only if that start
 * succeeded.
 */
#include "host/platform/sdl_subsystem.hpp"

#include <SDL.h>

namespace host::platform {

SdlSubsystem::SdlSubsystem(uint32_t flags) : flags_(flags) {
    ok_ = SDL_InitSubSystem(flags) == 0;
    if (!ok_) error_ = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
    if (ok_) SDL_QuitSubSystem(flags_);
}

}  // namespace host::platform
