// A float as the shortest decimal text that reads back as the same float, for test names and
// messages ("0.1", not "0.100000001"); not every standard library has to_chars for floats yet.
#pragma once

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string shortestText(float value) {
    std::string text;
    for (int digits = 1; digits <= 9; ++digits) {
        std::ostringstream out;
        out << std::setprecision(digits) << value;
        text = out.str();
        if (std::strtof(text.c_str(), nullptr) == value) break;
    }
    // A whole number is written out in full when that is no longer ("123456792", not
    // "1.2345679e+08"), as to_chars does.
    if (std::abs(value) < 1e15f && value == std::trunc(value)) {
        std::ostringstream out;
        out << std::fixed << std::setprecision(0) << value;
        if (out.str().size() <= text.size()) text = out.str();
    }
    return text;
}

}  // namespace testing_support
