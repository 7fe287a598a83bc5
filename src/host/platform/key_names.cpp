#include "host/platform/key_names.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace host::platform {

namespace {
// A name must stay one word of an input script: no blanks, no control bytes, no '#' (a comment).
bool scriptWord(const std::string& name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7f || c == '#';
    });
}

// The code point of a name that is one UTF-8 sequence, read as leniently as SDL writes a
// character key's name (surrogates too): the caller compares that key's name with it.
std::optional<uint32_t> onlyCodePoint(std::string_view s) {
    if (s.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(s[0]);
    const size_t length = lead < 0x80         ? 1
                          : lead >> 5 == 0x6  ? 2
                          : lead >> 4 == 0xE  ? 3
                          : lead >> 3 == 0x1E ? 4
                                              : 0;
    if (length == 0 || s.size() != length) return std::nullopt;
    uint32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[i]);
        if (next >> 6 != 0x2) return std::nullopt;
        c = c << 6 | (next & 0x3Fu);
    }
    return c;
}
}  // namespace

bool isKeyName(std::string_view name) {
    // Every scancode's key and the ASCII keys, whose names SDL makes from tables.
    static const std::unordered_set<std::string> listed = [] {
        std::unordered_set<std::string> names;
        for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
            names.insert(keyName(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(sc))));
        for (SDL_Keycode c = 0; c < 0x80; ++c) names.insert(keyName(c));
        return names;
    }();
    if (listed.count(std::string(name)) > 0) return true;
    // Any other key is a character of some layout, or "Key" and its code.
    if (const auto c = onlyCodePoint(name); c && *c <= 0x10FFFF)
        return keyName(static_cast<SDL_Keycode>(*c)) == name;
    constexpr std::string_view prefix = "Key";
    if (name.substr(0, prefix.size()) != prefix) return false;
    const std::string_view digits = name.substr(prefix.size());
    SDL_Keycode code = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    return ec == std::errc() && end == digits.data() + digits.size() && keyName(code) == name;
}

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
