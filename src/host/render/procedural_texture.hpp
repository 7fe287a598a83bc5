// The patterns of TextureKind as grey levels that scale the material colour. Each is one repeat
// of its pattern and wraps seamlessly, so `tiling` is the number of repeats.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <cstdint>
#include <vector>

#include "host/render/render_frame.hpp"

namespace host::render {

constexpr int kTextureSize = 128;

// kTextureSize squared bytes, rows first; None is plain white.
std::vector<uint8_t> proceduralTexture(TextureKind kind);

constexpr TextureKind kAllTextureKinds[] = {TextureKind::None,    TextureKind::Checker,
                                            TextureKind::Stripes, TextureKind::Grid,
                                            TextureKind::Waves,   TextureKind::Noise};

}  // namespace host::render
