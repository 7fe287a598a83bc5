// The render scale: the fraction of the window's pixels, across and down, that the 3D scene is
// drawn at before it is scaled up to the window (the HUD is always drawn at full size). Kept in
// the settings store under kRenderScaleKey as text ("0.5"); --render-scale wins for one run.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace host::render {

inline constexpr double kMinRenderScale = 0.25;
inline constexpr double kMaxRenderScale = 1.0;
inline constexpr std::string_view kRenderScaleKey = "renderScale";

// Finite and within [kMinRenderScale, kMaxRenderScale].
bool validRenderScale(double scale);
// The scale a whole text names ("0.5", "1"), or nothing when it names none or one out of range.
std::optional<double> parseRenderScale(std::string_view text);
// The scene's pixels for a window of `window` pixels: at least 1 each way.
glm::ivec2 scaledSize(glm::ivec2 window, double scale);

}  // namespace host::render
