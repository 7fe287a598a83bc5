// The unit meshes, generated in code (sizes in render_frame.hpp). Triangles wind so that
// cross(b - a, c - a) points out of the shape.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "host/render/render_frame.hpp"

namespace host::render {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles
};

MeshData buildMesh(MeshKind kind);

constexpr MeshKind kAllMeshKinds[] = {MeshKind::Sphere, MeshKind::Box, MeshKind::Cylinder,
                                      MeshKind::Plane,  MeshKind::Gem, MeshKind::Capsule};

}  // namespace host::render
