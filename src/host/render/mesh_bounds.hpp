// Axis-aligned world boxes around what a frame draws, for culling and for skipping work early.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <glm/glm.hpp>

#include "ballgame/engine/base/draw_kinds.hpp"

namespace host::render {

struct Bounds {
    glm::vec3 centre{0};
    glm::vec3 half{0};  // half the size along each world axis
};

// The box around a unit mesh (render_frame.hpp) placed by `model`: exact for the mesh's own box
// under any rotation, scale or shear.
Bounds meshBounds(MeshKind mesh, const glm::mat4& model);

// Touching counts as overlapping.
bool overlaps(const Bounds& a, const Bounds& b);

}  // namespace host::render
