#include "host/render/mesh_batches.hpp"

#include <algorithm>
#include <cmath>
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

struct Pending {
    const MeshDraw* draw;
    bool mirrored;
    bool blended;
    float distance;
};

auto key(const Pending& p) {
    return std::make_tuple(p.draw->mesh, p.draw->material.texture, p.mirrored);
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
            {m.emission, m.shininess}};
}

}  // namespace

glm::mat3 normalMatrix(const glm::mat4& model) {
    const glm::mat3 m(model);
    // Columns of the cofactor matrix: det * inverse transpose, without the division.
    glm::mat3 cof(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    return glm::determinant(m) < 0 ? -cof : cof;
}

MeshBatches buildMeshBatches(const std::vector<MeshDraw>& draws, glm::vec3 cameraPosition) {
    std::vector<Pending> opaque, blended;
    for (const MeshDraw& d : draws) {
        if (!d.inView || d.material.color.a <= 0 || !finite(d.model)) continue;
        const bool mirrored = glm::determinant(glm::mat3(d.model)) < 0;
        const glm::vec3 centre(d.model[3]);
        const Pending p{&d, mirrored, d.material.color.a < 1,
                        glm::distance(centre, cameraPosition)};
        (p.blended ? blended : opaque).push_back(p);
    }
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Pending& a, const Pending& b) { return key(a) < key(b); });
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Pending& a, const Pending& b) { return a.distance > b.distance; });

    MeshBatches out;
    out.instances.reserve(opaque.size() + blended.size());
    for (const auto* list : {&opaque, &blended}) {
        for (const Pending& p : *list) {
            MeshBatch* last = out.batches.empty() ? nullptr : &out.batches.back();
            if (last && last->blended == p.blended && last->mesh == p.draw->mesh &&
                last->texture == p.draw->material.texture && last->mirrored == p.mirrored) {
                ++last->count;
            } else {
                out.batches.push_back({p.draw->mesh, p.draw->material.texture, p.mirrored,
                                       p.blended, static_cast<int>(out.instances.size()), 1});
            }
            out.instances.push_back(instanceOf(*p.draw));
        }
    }
    return out;
}

}  // namespace host::render
