// Cheap shadows for ball-sized things: a soft dark disc straight below each casting sphere or gem,
// lying on the nearest plane, box or cylinder under its centre and fading as it rises.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "host/render/render_frame.hpp"

namespace host::render {

struct ShadowDisc {
    glm::vec3 centre;
    glm::vec3 normal;  // of the surface it lies on, towards the caster
    float radius;
    float opacity;
};

std::vector<ShadowDisc> findBlobShadows(const std::vector<MeshDraw>& draws);

}  // namespace host::render
