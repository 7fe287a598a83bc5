// Soft round quads in the world: blob shadows lying on the ground and camera-facing particles.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <glm/glm.hpp>
#include <vector>

#include "host/render/blob_shadows.hpp"
#include "host/render/camera_matrices.hpp"
#include "host/render/render_frame.hpp"

namespace host::render {

struct DiscVertex {
    glm::vec3 position;
    glm::vec2 corner;  // -1..1 across the quad; the disc fills the unit circle
    glm::vec4 color;
    float softness;  // radius (0..1) where the fade to the rim starts
};

// Six vertices (two triangles) per disc.
std::vector<DiscVertex> shadowVertices(const std::vector<ShadowDisc>& discs);
void shadowVertices(const std::vector<ShadowDisc>& discs, std::vector<DiscVertex>& out);

// Sorted far to near from `camera`, since they blend.
std::vector<DiscVertex> particleVertices(const std::vector<Particle>& particles,
                                         const CameraMatrices& camera, glm::vec3 eye);
// The same into `out`; `order` is room for the sort, kept by the caller between frames.
void particleVertices(const std::vector<Particle>& particles, const CameraMatrices& camera,
                      glm::vec3 eye, std::vector<const Particle*>& order,
                      std::vector<DiscVertex>& out);

}  // namespace host::render
