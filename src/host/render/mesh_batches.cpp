#include "host/render/mesh_batches.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace host::render {

namespace {

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r])) return false;
        }
    }
    return true;
}

template <class P>
auto key(const P& p) {
    // Near to far inside a batch, so the depth test spares the pixels hidden behind the first.
    // The draw's place in the list last keeps the order of equal keys, as a stable sort would,
    // without the stable sort's buffer.
    return std::make_tuple(p.draw->mesh, p.draw->material.texture, p.mirrored, p.distance, p.draw);
}

MeshInstance instanceOf(const MeshDraw& d) {
    const glm::mat3 n = normalMatrix(d.model);
    const MaterialView& m = d.material;
    return {d.model,
            n[0],
            n[1],
            n[2],
            {m.color.r, m.color.g, m.color.b, m.color.a},
            {m.tiling.x, m.tiling.y, m.offset.x, m.offset.y},
            {m.emission, m.shininess,
             m.worldTiling && (d.mesh == MeshKind::Box || d.mesh == MeshKind::Plane) ? 1 : 0}};
}

}  // namespace

// The result is not normalised: a uniform scale of 2 makes normals 4 times as long, so whoever
// uses them must restore unit length.
glm::mat3 normalMatrix(const glm::mat4& model) {
    const glm::mat3 m(model);
    // Columns of the cofactor matrix: det * inverse transpose, without the division.
    glm::mat3 cof(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    // A mirrored model has a negative determinant, which would turn the normals inward. For a
    // scale of (-1, 1, 1) the cofactors are (1, -1, -1), and negating them gives the right (-1, 1,
    // 1).
    return glm::determinant(m) < 0 ? -cof : cof;
}

MeshBatches buildMeshBatches(const std::vector<MeshDraw>& draws, glm::vec3 cameraPosition) {
    // The return by value copies the batches out before the temporary batcher they belong to is
    // destroyed.
    return MeshBatcher().build(draws, cameraPosition);
}

const MeshBatches& MeshBatcher::build(const std::vector<MeshDraw>& draws,
                                      glm::vec3 cameraPosition) {
    opaque_.clear();
    blended_.clear();
    for (const MeshDraw& d : draws) {
        if (!d.inView || d.material.color.a <= 0 || !finite(d.model)) continue;
        const bool mirrored = glm::determinant(glm::mat3(d.model)) < 0;
        const float distance = glm::distance(glm::vec3(d.model[3]), cameraPosition);
        // A NaN would break the sort's order; such an eye sees nothing anyway.
        const Pending p{&d, mirrored, d.material.color.a < 1,
                        std::isnan(distance) ? std::numeric_limits<float>::infinity() : distance};
        (p.blended ? blended_ : opaque_).push_back(p);
    }
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Pending& a, const Pending& b) { return key(a) < key(b); });
    std::sort(blended_.begin(), blended_.end(), [](const Pending& a, const Pending& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.draw < b.draw;
    });

    out_.instances.clear();
    out_.batches.clear();
    nearest_.clear();
    for (const auto* list : {&opaque_, &blended_}) {
        for (const Pending& p : *list) {
            MeshBatch* last = out_.batches.empty() ? nullptr : &out_.batches.back();
            if (last && last->blended == p.blended && last->mesh == p.draw->mesh &&
                last->texture == p.draw->material.texture && last->mirrored == p.mirrored) {
                ++last->count;
            } else {
                out_.batches.push_back({p.draw->mesh, p.draw->material.texture, p.mirrored,
                                        p.blended, static_cast<int>(out_.instances.size()), 1});
                if (!p.blended) nearest_.push_back(p.distance);
            }
            out_.instances.push_back(instanceOf(*p.draw));
        }
    }
    // The opaque batches near to far by their nearest instance; the blended ones stay last.
    order_.clear();
    for (size_t i = 0; i < nearest_.size(); ++i) order_.push_back(i);
    std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
        return nearest_[a] != nearest_[b] ? nearest_[a] < nearest_[b] : a < b;
    });
    sorted_.assign(out_.batches.begin(),
                   out_.batches.begin() + static_cast<std::ptrdiff_t>(order_.size()));
    for (size_t i = 0; i < order_.size(); ++i) out_.batches[i] = sorted_[order_[i]];
    return out_;
}

}  // namespace host::render
