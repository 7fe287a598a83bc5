// Cheap shadows for ball-sized things: a soft dark disc straight below each casting sphere or gem,
// lying on the nearest plane, box or cylinder under its centre and fading as it rises.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "host/render/mesh_bounds.hpp"
#include "host/render/render_frame.hpp"

namespace host::render {

struct ShadowDisc {
    glm::vec3 centre;
    glm::vec3 normal;  // of the surface it lies on, towards the caster
    float radius;
    float opacity;
};

std::vector<ShadowDisc> findBlobShadows(const std::vector<MeshDraw>& draws);
// The same into `out`, emptied first.
void findBlobShadows(const std::vector<MeshDraw>& draws, std::vector<ShadowDisc>& out);

// Where a caster's shadow may fall: `drop` is the line below its centre along which it looks for
// ground, `disc` holds every disc it can leave there.
struct ShadowReach {
    Bounds drop;
    Bounds disc;
};
// Empty for a draw that casts no shadow.
std::optional<ShadowReach> blobShadowReach(const MeshDraw& caster);
// Whether a draw of this kind can take a shadow.
bool receivesBlobShadows(MeshKind mesh);

}  // namespace host::render
