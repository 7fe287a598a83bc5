// Counter arithmetic: 32-bit additions that wrap on overflow instead of being undefined.
#pragma once

#include <cstdint>

namespace game {

constexpr int32_t wrappingAdd(int32_t a, int32_t b) {
    // Unsigned arithmetic is modular, and the conversion back is modular since C++20.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace game
