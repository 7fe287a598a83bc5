#include "host/render/view_frustum.hpp"

#include <cmath>

namespace host::render {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
    const glm::mat4 t = glm::transpose(viewProjection);  // rows of the matrix as columns
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = t[3] + t[axis];
        planes_[2 * axis + 1] = t[3] - t[axis];
    }
}

bool ViewFrustum::sees(const Bounds& b) const {
    for (const glm::vec4& p : planes_) {
        const glm::vec3 n(p);
        const glm::vec3 an = glm::abs(n);
        // The box's corner furthest along the plane's normal, with room for rounding so that a
        // box touching the edge stays in.
        const float reach = glm::dot(n, b.centre) + glm::dot(an, b.half) + p.w;
        const float scale = glm::dot(an, glm::abs(b.centre) + b.half) + std::abs(p.w);
        if (reach < -1e-5f * scale) return false;
    }
    return true;
}

}  // namespace host::render
