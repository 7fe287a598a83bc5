// UTF-8 to code points for text drawing.
#pragma once

#include <string>
#include <string_view>

namespace host::render {

// Malformed sequences (stray continuation bytes, truncated or overlong forms, surrogates, values
// past U+10FFFF) each become U+FFFD, so bad text still draws and measures.
std::u32string decodeUtf8(std::string_view text);

// The code point that starts at byte `at`, moving `at` past it; `at` must be before the end.
char32_t nextCodepoint(std::string_view text, size_t& at);

}  // namespace host::render
