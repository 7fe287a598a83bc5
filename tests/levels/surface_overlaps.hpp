// Coplanar overlapping surfaces of a loaded scene: two box or plane faces that lie in one plane,
// face the same way and overlap, which the renderer draws as flicker (z-fighting).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "ballgame/engine/components/mesh_renderer.hpp"
#include "ballgame/engine/scene/entity.hpp"
#include "host/core/host.hpp"

namespace levels_test {

struct Face {
    const host::Entity* entity;
    glm::vec3 centre, u, v, normal;  // u and v: half edges
};

inline std::vector<Face> facesOf(const host::Entity& e, host::MeshKind mesh) {
    const glm::mat4 m = e.worldMatrix();
    auto point = [&](glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1)); };
    auto along = [&](glm::vec3 d) { return glm::vec3(m * glm::vec4(d, 0)); };
    // The face of the unit mesh at `centre`, spanned by half edges u and v, facing `outward`.
    auto face = [&](glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 outward) {
        const glm::vec3 wu = along(u), wv = along(v);
        glm::vec3 normal = glm::normalize(glm::cross(wu, wv));
        if (glm::dot(normal, along(outward)) < 0) normal = -normal;
        return Face{&e, point(centre), wu, wv, normal};
    };
    std::vector<Face> out;
    if (mesh == host::MeshKind::Plane) {
        out.push_back(face({0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0}));
    } else {
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-0.5f, 0.5f}) {
                glm::vec3 n(0), u(0), v(0);
                n[axis] = sign;
                u[(axis + 1) % 3] = 0.5f;
                v[(axis + 2) % 3] = 0.5f;
                out.push_back(face(n, u, v, n));
            }
    }
    return out;
}

// How far two rectangles of one plane overlap along the narrowest of their edge normals.
inline float overlapDepth(const Face& a, const Face& b) {
    const std::array<glm::vec3, 4> axes = {glm::normalize(a.u), glm::normalize(a.v),
                                           glm::normalize(b.u), glm::normalize(b.v)};
    float depth = INFINITY;
    for (const glm::vec3& axis : axes) {
        auto extent = [&](const Face& f) {
            return std::abs(glm::dot(f.u, axis)) + std::abs(glm::dot(f.v, axis));
        };
        const float apart = std::abs(glm::dot(b.centre - a.centre, axis));
        depth = std::min(depth, extent(a) + extent(b) - apart);
    }
    return depth;
}

// One line per pair of entities with overlapping faces, naming both.
inline std::vector<std::string> coplanarOverlaps(const host::Host& h) {
    constexpr float kPlane = 1e-3f, kDepth = 0.01f;
    std::vector<Face> faces;
    // Scene order, so that a pair is named in the order of the file.
    std::vector<const host::Entity*> stack(h.roots().rbegin(), h.roots().rend());
    while (!stack.empty()) {
        const host::Entity* e = stack.back();
        stack.pop_back();
        if (!e->alive() || !e->activeInHierarchy()) continue;
        for (auto it = e->children().rbegin(); it != e->children().rend(); ++it)
            stack.push_back(*it);
        for (const auto* r : e->getComponents<host::MeshRenderer>())
            if (r->enabled && (r->mesh == host::MeshKind::Box || r->mesh == host::MeshKind::Plane))
                for (const Face& f : facesOf(*e, r->mesh)) faces.push_back(f);
    }
    auto name = [](const host::Entity& e) {
        return "'" + (e.sceneId().empty() ? e.name() : e.sceneId()) + "'";
    };
    std::vector<std::string> out;
    std::set<std::pair<const host::Entity*, const host::Entity*>> seen;
    for (size_t i = 0; i < faces.size(); ++i) {
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const Face& a = faces[i];
            const Face& b = faces[j];
            if (a.entity == b.entity || glm::dot(a.normal, b.normal) < 0.9999f) continue;
            if (std::abs(glm::dot(b.centre - a.centre, a.normal)) > kPlane) continue;
            if (overlapDepth(a, b) > kDepth && seen.emplace(a.entity, b.entity).second)
                out.push_back(name(*a.entity) + " and " + name(*b.entity) +
                              " have overlapping faces in one plane");
        }
    }
    return out;
}

}  // namespace levels_test
