#include "host/platform/key_names.hpp"

#include <algorithm>

namespace host::platform {

namespace {
// A name must stay one word of an input script: no blanks, no control bytes, no '#' (a comment).
bool scriptWord(const std::string& name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7f || c == '#';
    });
}
}  // namespace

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
            break;
    }
    // SDL's own name without its blanks ("Left Shift" -> "LeftShift"); a key SDL cannot name, or
    // whose name still does not fit, goes by its number.
    std::string name = SDL_GetKeyName(key);
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return scriptWord(name) ? name : "Key" + std::to_string(key);
}

}  // namespace host::platform
