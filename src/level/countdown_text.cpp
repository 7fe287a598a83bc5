#include "level/countdown_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace game {

namespace {

constexpr const char* kLiteral = "Time : ";

// Decimal digits without sign, in place: a float's whole part has at most 39, and one more
// may come from rounding.
struct Digits {
    char d[48];
    size_t n = 0;

    // Adds one; a carry out of the top grows the run ("99" -> "100").
    void increment() {
        for (size_t i = n; i-- > 0;) {
            if (d[i] != '9') {
                ++d[i];
                return;
            }
            d[i] = '0';
        }
        std::memmove(d + 1, d, n);
        d[0] = '1';
        ++n;
    }
    bool isZero() const { return n == 1 && d[0] == '0'; }
};

// |value| rounded as the label wants it.
Digits wholeMagnitude(float value) {
    // A float's exact decimal expansion has at most ~112 significant digits, so 120 are exact
    // and the eighth digit below is the true one, not one printf rounded.
    char text[160];
    std::snprintf(text, sizeof text, "%.119e", std::fabs(static_cast<double>(value)));
    // text is "d.ddd...e+XX": the digits are text[0] and text[2..].
    int exponent = std::atoi(std::strchr(text, 'e') + 1);
    Digits significant;
    significant.d[0] = text[0];
    std::memcpy(significant.d + 1, text + 2, 6);
    significant.n = 7;
    if (text[8] >= '5') {
        significant.increment();
        if (significant.n > 7) {
            significant.n = 7;
            ++exponent;
        }
    }

    // significant = d.dddddd x 10^exponent; keep the digits left of the point.
    const int wholeDigits = exponent + 1;
    Digits whole;
    char firstDropped = '0';
    if (wholeDigits >= 7) {
        whole = significant;
        std::memset(whole.d + 7, '0', static_cast<size_t>(wholeDigits - 7));
        whole.n = static_cast<size_t>(wholeDigits);
    } else if (wholeDigits > 0) {
        whole = significant;
        whole.n = static_cast<size_t>(wholeDigits);
        firstDropped = significant.d[wholeDigits];
    } else {
        whole.d[0] = '0';
        whole.n = 1;
        if (wholeDigits == 0) firstDropped = significant.d[0];
    }
    if (firstDropped >= '5') {
        if (whole.isZero()) whole.n = 0;
        whole.increment();
    }
    return whole;
}

}  // namespace

std::string countdownText(float secondsLeft) {
    const bool negative = std::signbit(secondsLeft);
    if (std::isnan(secondsLeft)) return std::string(kLiteral) + "NaN";
    if (std::isinf(secondsLeft)) return std::string(negative ? "-" : "") + kLiteral + "Infinity";
    const Digits whole = wholeMagnitude(secondsLeft);
    // Built in place: the label's text is short enough to need no heap.
    char text[64];
    size_t n = 0;
    if (negative && !whole.isZero()) text[n++] = '-';
    std::memcpy(text + n, kLiteral, std::strlen(kLiteral));
    n += std::strlen(kLiteral);
    std::memcpy(text + n, whole.d, whole.n);
    n += whole.n;
    return std::string(text, n);
}

}  // namespace game
