/*
 * Turns a mesh kind and its model matrix into a world-axis box, using half sizes measured once
 * from the generated meshes, and tests two such boxes for overlap on the three axes.
 */
#include "host/render/mesh_bounds.hpp"

#include <array>
#include <cmath>

#include "host/render/mesh_shapes.hpp"

namespace host::render {

namespace {

// Read off the generated meshes once, so the bounds always hold what is drawn.
const std::array<glm::vec3, std::size(kAllMeshKinds)>& unitHalfExtents() {
    static const auto table = [] {
        std::array<glm::vec3, std::size(kAllMeshKinds)> out{};
        for (MeshKind kind : kAllMeshKinds) {
            glm::vec3 half(0);
            for (const MeshVertex& v : buildMesh(kind).vertices)
                half = glm::max(half, glm::abs(v.position));
            out[static_cast<size_t>(kind)] = half;
        }
        return out;
    }();
    return table;
}

}  // namespace

Bounds meshBounds(MeshKind mesh, const glm::mat4& model) {
    const glm::vec3 h = unitHalfExtents()[static_cast<size_t>(mesh)];
    // The absolute columns add up how far each local axis reaches: a box of half 0.5 turned 45
    // degrees about y gets 0.5 * 0.707 * 2 = 0.707 along x.
    const glm::mat3 m(model);
    return {glm::vec3(model[3]),
            glm::abs(m[0]) * h.x + glm::abs(m[1]) * h.y + glm::abs(m[2]) * h.z};
}

bool overlaps(const Bounds& a, const Bounds& b) {
    const glm::vec3 gap = glm::abs(a.centre - b.centre) - (a.half + b.half);
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

}  // namespace host::render
