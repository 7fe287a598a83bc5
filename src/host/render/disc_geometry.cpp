/*
 * Turns shadow discs and particles into quads of one shared vertex format. Shadows are spanned
 * across their surface normal, while particles use the camera's right and up and are sorted before
 * any vertex is written. The overloads that return a vector forward to those that fill the
 * caller's buffers, which keep their capacity between calls.
 */
#include "host/render/disc_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host::render {

namespace {

constexpr float kShadowSoftness = 0.2f;
constexpr float kParticleSoftness = 0.5f;

// `u` and `v` reach from the centre to the middle of two sides, so they are half the quad's width
// and height.
void appendQuad(std::vector<DiscVertex>& out, glm::vec3 centre, glm::vec3 u, glm::vec3 v,
                glm::vec4 color, float softness) {
    const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (glm::vec2 c : corners) out.push_back({centre + c.x * u + c.y * v, c, color, softness});
}

}  // namespace

std::vector<DiscVertex> shadowVertices(const std::vector<ShadowDisc>& discs) {
    std::vector<DiscVertex> out;
    shadowVertices(discs, out);
    return out;
}

void shadowVertices(const std::vector<ShadowDisc>& discs, std::vector<DiscVertex>& out) {
    out.clear();
    for (const ShadowDisc& d : discs) {
        // Any two directions across the surface will do for a round disc.
        const glm::vec3 helper =
            std::abs(d.normal.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        // The helper is never near-parallel to the normal; if it were, the cross product would
        // vanish and normalising it would give NaN.
        const glm::vec3 u = glm::normalize(glm::cross(helper, d.normal)) * d.radius;
        const glm::vec3 v = glm::normalize(glm::cross(d.normal, u)) * d.radius;
        appendQuad(out, d.centre, u, v, {0, 0, 0, d.opacity}, kShadowSoftness);
    }
}

std::vector<DiscVertex> particleVertices(const std::vector<Particle>& particles,
                                         const CameraMatrices& camera, glm::vec3 eye) {
    std::vector<const Particle*> order;
    std::vector<DiscVertex> out;
    particleVertices(particles, camera, eye, order, out);
    return out;
}

void particleVertices(const std::vector<Particle>& particles, const CameraMatrices& camera,
                      glm::vec3 eye, std::vector<const Particle*>& order,
                      std::vector<DiscVertex>& out) {
    order.clear();
    for (const Particle& p : particles) {
        // A NaN size or alpha fails these comparisons as well, so such particles are left out.
        if (p.size > 0 && p.color.a > 0) order.push_back(&p);
    }
    auto depth = [&](const Particle* p) {
        const float d = glm::dot(p->position - eye, camera.forward);
        // NaN would break the strict ordering std::sort relies on, so such a particle counts as
        // farthest.
        return std::isnan(d) ? std::numeric_limits<float>::infinity() : d;
    };
    // Equal depths keep the list's order, as a stable sort would, without its buffer.
    std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
        const float da = depth(a), db = depth(b);
        // All pointers lead into the one particle vector, so a lower address means earlier in the
        // list.
        return da != db ? da > db : a < b;
    });
    out.clear();
    for (const Particle* p : order) {
        const float half = 0.5f * p->size;
        appendQuad(out, p->position, camera.right * half, camera.up * half,
                   {p->color.r, p->color.g, p->color.b, p->color.a}, kParticleSoftness);
    }
}

}  // namespace host::render
