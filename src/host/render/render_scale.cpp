/*
 * Turns text into a scale and a scale into whole pixel counts; one range check, which NaN also
 * fails, guards both the parser and the renderer's setter.
 */
#include "host/render/render_scale.hpp"

#include <algorithm>
#include <cmath>

#include "host/base/decimal_text.hpp"

namespace host::render {

bool validRenderScale(double scale) {
    return std::isfinite(scale) && scale >= kMinRenderScale && scale <= kMaxRenderScale;
}

std::optional<double> parseRenderScale(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = host::readDecimal(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end || !validRenderScale(value))
        return std::nullopt;
    return value;
}

glm::ivec2 scaledSize(glm::ivec2 window, double scale) {
    auto side = [scale](int pixels) {
        // Rounds to the nearest pixel: a side of 1 at 0.25 rounds to 0 and is raised to 1.
        return std::max(1, static_cast<int>(std::lround(static_cast<double>(pixels) * scale)));
    };
    return {side(window.x), side(window.y)};
}

}  // namespace host::render
