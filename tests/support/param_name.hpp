// Names a parameterised test after its parameter as PrintTo shows it, so that test lists read as
// words ("Menu_ShopButton", "minus0_5") instead of the parameter's bytes.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

struct PrintedName {
    // Letters and digits are kept, a '-' reads "minus", and any other run of characters is one '_'.
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        std::string out;
        bool gap = false;
        for (const char c : ::testing::PrintToString(info.param)) {
            const bool word = std::isalnum(static_cast<unsigned char>(c)) != 0;
            if (!word && c != '-') {
                gap = !out.empty();
                continue;
            }
            if (gap) out += '_';
            gap = false;
            out += word ? std::string(1, c) : std::string("minus");
        }
        return out.empty() ? std::to_string(info.index) : out;
    }
};

}  // namespace testing_support
