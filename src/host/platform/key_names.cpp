#include "host/platform/key_names.hpp"

namespace host::platform {

std::string keyName(SDL_Keycode key) {
    // The game binds these; pinned here rather than trusting SDL's names to stay the same.
    switch (key) {
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_w:
            return "W";
        case SDLK_a:
            return "A";
        case SDLK_s:
            return "S";
        case SDLK_d:
            return "D";
        case SDLK_SPACE:
            return "Space";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_F11:
            return "F11";
        case SDLK_RETURN:
            return "Return";
        case SDLK_AC_BACK:
            return "Back";  // a phone's back key
        default:
            return SDL_GetKeyName(key);
    }
}

}  // namespace host::platform
