// Floating-point numbers from text, read as std::from_chars reads them in its general format:
// an optional '-', digits with an optional point and exponent, no space, '+' or hex in front.
// Not every standard library the game builds with has from_chars for floating point yet.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_BASE)
#error "a header of the engine's base layer: no layer below it may include it"
#endif

#include <system_error>

namespace host {

struct DecimalRead {
    const char* end;  // just past the number read; `first` when none
    std::errc ec;     // invalid_argument: no number; result_out_of_range: too large or too small
};

// `out` is left as it was unless the result is std::errc().
DecimalRead readDecimal(const char* first, const char* last, double& out);
DecimalRead readDecimal(const char* first, const char* last, float& out);

}  // namespace host
