#include "level/countdown_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

namespace {

constexpr const char* kLiteral = "Time : ";

// Adds one to a run of decimal digits; a carry out of the top grows it ("99" -> "100").
void increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |value| rounded as the label wants it, as decimal digits without sign.
std::string wholeMagnitude(float value) {
    // A float's exact decimal expansion has at most ~112 significant digits, so 120 are exact
    // and the eighth digit below is the true one, not one printf rounded.
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.119e", std::fabs(static_cast<double>(value)));
    const std::string text(buf);
    const size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    const std::string digits = text.substr(0, 1) + text.substr(2, e - 2);

    std::string significant = digits.substr(0, 7);
    if (digits[7] >= '5') {
        increment(significant);
        if (significant.size() > 7) {
            significant.pop_back();
            ++exponent;
        }
    }

    // significant = d.dddddd x 10^exponent; keep the digits left of the point.
    const int wholeDigits = exponent + 1;
    std::string whole;
    char firstDropped = '0';
    if (wholeDigits >= 7) {
        whole = significant + std::string(static_cast<size_t>(wholeDigits - 7), '0');
    } else if (wholeDigits > 0) {
        whole = significant.substr(0, static_cast<size_t>(wholeDigits));
        firstDropped = significant[static_cast<size_t>(wholeDigits)];
    } else {
        whole = "0";
        if (wholeDigits == 0) firstDropped = significant[0];
    }
    if (firstDropped >= '5') {
        if (whole == "0") whole.clear();
        increment(whole);
    }
    return whole;
}

}  // namespace

std::string countdownText(float secondsLeft) {
    const bool negative = std::signbit(secondsLeft);
    if (std::isnan(secondsLeft)) return std::string(kLiteral) + "NaN";
    if (std::isinf(secondsLeft)) return std::string(negative ? "-" : "") + kLiteral + "Infinity";
    const std::string whole = wholeMagnitude(secondsLeft);
    if (whole == "0") return std::string(kLiteral) + "0";
    return std::string(negative ? "-" : "") + kLiteral + whole;
}

}  // namespace game
