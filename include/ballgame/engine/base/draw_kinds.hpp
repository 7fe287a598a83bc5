// The kinds a scene names and the renderer draws: one definition each, read by the scene loader
// (through their names) and by the renderer.
#pragma once
#ifndef BALLGAME_LAYER_BASE
#error "a header of the engine's base layer: no layer below it may include it"
#endif

#include <string_view>
#include <utility>

namespace host::render {

enum class MeshKind { Sphere, Box, Cylinder, Plane, Gem, Capsule };

// Generated in code; `tiling` repeats the pattern across the mesh's 0..1 texture coordinates and
// `offset` shifts it (in repeats).
enum class TextureKind { None, Checker, Stripes, Grid, Waves, Noise };

// A material's texture, by the name materials and themes give it.
inline constexpr std::pair<std::string_view, TextureKind> kTextureNames[] = {
    {"none", TextureKind::None},       {"checker", TextureKind::Checker},
    {"stripes", TextureKind::Stripes}, {"grid", TextureKind::Grid},
    {"waves", TextureKind::Waves},     {"noise", TextureKind::Noise}};

// False for a name that no texture has.
constexpr bool textureNamed(std::string_view name, TextureKind& kind) {
    for (const auto& [n, k] : kTextureNames)
        if (n == name) {
            kind = k;
            return true;
        }
    return false;
}

enum class TextAlign { Left, Center, Right };

}  // namespace host::render
