// UTF-8 to code points for text drawing.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <string>
#include <string_view>

namespace host::render {

// Malformed sequences (stray continuation bytes, truncated or overlong forms, surrogates, values
// past U+10FFFF) each become U+FFFD, so bad text still draws and measures.
std::u32string decodeUtf8(std::string_view text);

// The code point that starts at byte `at`, moving `at` past it; `at` must be before the end.
char32_t nextCodepoint(std::string_view text, size_t& at);

}  // namespace host::render
