/*
 * Drops a ray from the centre of each casting sphere or gem and lays a fading disc on the nearest
 * plane, box or cylinder it meets. A bounds test first discards receivers away from the ray;
 * planes are then tested in world space and solids in their own local space, both giving the
 * distance in world units so that hits can be compared. blobShadowReach() builds its boxes from
 * the same radius and drop line as the search, so a change to the reach or disc size must be made
 * in both.
 */
#include "host/render/blob_shadows.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "host/render/mesh_batches.hpp"

namespace host::render {

namespace {

constexpr float kFadeHeightInRadii = 6;  // gone once the caster is this far above the ground
constexpr float kMaxOpacity = 0.5f;
constexpr float kLift = 0.01f;  // above the surface, against depth fighting
const glm::vec3 kDown(0, -1, 0);

// The normal is in the receiver's space and need be neither unit length nor facing up;
// findBlobShadows() sees to both.
struct Hit {
    float t;  // distance down from the caster's centre
    glm::vec3 localNormal;
};

// By default the whole line, so intersecting can only narrow it; {1, 0} serves as the empty
// interval.
struct Interval {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    bool empty() const { return enter > exit; }
};

// Where the ray is within -0.5..0.5 along one local axis.
Interval slab(float origin, float dir) {
    // A ray parallel to the slab is inside it for its whole length or never, and dividing by its
    // direction would blow up.
    if (std::abs(dir) < 1e-12f) {
        return std::abs(origin) <= 0.5f ? Interval{} : Interval{1, 0};
    }
    // From origin 2 with direction -1 the two faces are met at 2.5 and 1.5, sorted to enter 1.5,
    // exit 2.5.
    const float a = (-0.5f - origin) / dir, b = (0.5f - origin) / dir;
    return {std::min(a, b), std::max(a, b)};
}

// Where the ray is within the unit-diameter cylinder around the local y axis.
Interval radial(glm::vec3 o, glm::vec3 d) {
    // Coefficients of a*t^2 + b*t + c = 0, where x^2 + z^2 reaches 0.25, the squared radius.
    const float a = d.x * d.x + d.z * d.z;
    const float b = 2 * (o.x * d.x + o.z * d.z);
    const float c = o.x * o.x + o.z * o.z - 0.25f;
    // The ray runs along the axis, as it does for an upright cylinder, so c alone tells whether it
    // is inside; the caps then decide the hit.
    if (a < 1e-12f) return c <= 0 ? Interval{} : Interval{1, 0};
    const float disc = b * b - 4 * a * c;
    if (disc < 0) return {1, 0};
    const float root = std::sqrt(disc);
    return {(-b - root) / (2 * a), (-b + root) / (2 * a)};
}

std::optional<Hit> hitPlane(const glm::mat4& model, glm::vec3 origin) {
    const glm::vec3 centre(model[3]), ax(model[0]), az(model[2]);
    const glm::vec3 n = normalMatrix(model) * glm::vec3(0, 1, 0);
    const float denom = glm::dot(kDown, n);
    // An edge-on plane or one with a side scaled to nothing would lead to a division by almost
    // zero below.
    if (std::abs(denom) < 1e-9f || glm::dot(ax, ax) < 1e-12f || glm::dot(az, az) < 1e-12f) {
        return std::nullopt;
    }
    const float t = glm::dot(centre - origin, n) / denom;
    const glm::vec3 p = origin + t * kDown - centre;
    // Projecting onto each side gives the local coordinate. On a plane 10 wide, a point 4 from the
    // centre gives 40 / 100 = 0.4 and hits; one 6 away gives 0.6 and misses.
    if (std::abs(glm::dot(p, ax) / glm::dot(ax, ax)) > 0.5f ||
        std::abs(glm::dot(p, az) / glm::dot(az, az)) > 0.5f) {
        return std::nullopt;
    }
    return Hit{t, {0, 1, 0}};
}

std::optional<Hit> hitSolid(const MeshDraw& d, glm::vec3 origin) {
    // A solid flattened to no volume has no inverse, so it takes no shadow.
    if (std::abs(glm::determinant(glm::mat3(d.model))) < 1e-9f) return std::nullopt;
    const glm::mat4 inv = glm::inverse(d.model);
    // The direction is deliberately not normalised, which keeps t in world units. For a box 4 high
    // centred 5 below, the local y origin is 1.25 and the direction -0.25, so it enters at (0.5 -
    // 1.25) / -0.25 = 3, the true distance to its top.
    const glm::vec3 o(inv * glm::vec4(origin, 1)), dir(inv * glm::vec4(kDown, 0));
    Interval in;
    glm::vec3 normal(0);
    for (int axis = 0; axis < 3; ++axis) {
        // For a cylinder only the y slab applies, as its caps; radial() handles the round side
        // below.
        if (d.mesh == MeshKind::Cylinder && axis != 1) continue;
        const Interval s = slab(o[axis], dir[axis]);
        // The ray is inside the solid only when inside every slab, so the latest entry counts, and
        // the face it belongs to gives the normal, pointing against the ray.
        if (s.enter > in.enter) {
            in.enter = s.enter;
            normal = glm::vec3(0);
            normal[axis] = dir[axis] > 0 ? -1.0f : 1.0f;
        }
        in.exit = std::min(in.exit, s.exit);
    }
    if (d.mesh == MeshKind::Cylinder) {
        const Interval r = radial(o, dir);
        if (r.enter > in.enter) {
            in.enter = r.enter;
            const glm::vec3 p = o + r.enter * dir;
            normal = {p.x, 0, p.z};
        }
        in.exit = std::min(in.exit, r.exit);
    }
    // A caster inside the solid (entry behind it) gets no shadow from it.
    if (in.empty() || in.enter < 0) return std::nullopt;
    return Hit{in.enter, normal};
}

std::optional<Hit> hitReceiver(const MeshDraw& d, glm::vec3 origin) {
    switch (d.mesh) {
        case MeshKind::Plane:
            return hitPlane(d.model, origin);
        case MeshKind::Box:
        case MeshKind::Cylinder:
            return hitSolid(d, origin);
        default:
            return std::nullopt;
    }
}

bool casts(const MeshDraw& d) {
    return d.castsShadow && d.material.color.a > 0 &&
           (d.mesh == MeshKind::Sphere || d.mesh == MeshKind::Gem);
}

float casterRadius(const MeshDraw& d) {
    // Half the wider horizontal scale; stretching the caster's local y axis leaves its shadow
    // alone.
    return 0.5f * std::max(glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[2])));
}

// The line below the caster, widened against rounding so no receiver it hits is left out.
Bounds dropBelow(glm::vec3 origin, float reach) {
    // Grows with the coordinates because float rounding does: around 1000 units from the origin it
    // is about 0.011 instead of 0.001.
    const float slack =
        1e-3f + 1e-5f * (std::abs(origin.x) + std::abs(origin.y) + std::abs(origin.z) + reach);
    return {origin + kDown * (reach / 2), glm::vec3(slack, reach / 2 + slack, slack)};
}

}  // namespace

bool receivesBlobShadows(MeshKind mesh) {
    // Must list the same kinds as hitReceiver(), or a receiver would be tested in vain or never
    // reached.
    return mesh == MeshKind::Plane || mesh == MeshKind::Box || mesh == MeshKind::Cylinder;
}

std::optional<ShadowReach> blobShadowReach(const MeshDraw& caster) {
    if (!casts(caster)) return std::nullopt;
    const glm::vec3 origin(caster.model[3]);
    const float radius = casterRadius(caster);
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(origin.x + origin.y + origin.z)) {
        return std::nullopt;
    }
    const Bounds drop = dropBelow(origin, radius * (1 + kFadeHeightInRadii));
    // A disc grows to 1.5 radii as it fades and sits a lift off its surface.
    const float across = 1.5f * radius + kLift;
    return ShadowReach{drop, {drop.centre, drop.half + glm::vec3(across)}};
}

std::vector<ShadowDisc> findBlobShadows(const std::vector<MeshDraw>& draws) {
    std::vector<ShadowDisc> out;
    findBlobShadows(draws, out);
    return out;
}

void findBlobShadows(const std::vector<MeshDraw>& draws, std::vector<ShadowDisc>& out) {
    out.clear();
    for (const MeshDraw& caster : draws) {
        if (!casts(caster)) continue;
        const glm::vec3 origin(caster.model[3]);
        const float radius = casterRadius(caster);
        if (!(radius > 0) || !std::isfinite(radius) ||
            !std::isfinite(origin.x + origin.y + origin.z)) {
            continue;
        }
        // Measured from the centre, so it includes the caster's own radius: a radius of 0.5 looks
        // 3.5 down.
        const float reach = radius * (1 + kFadeHeightInRadii);
        const Bounds drop = dropBelow(origin, reach);
        std::optional<Hit> best;
        const MeshDraw* ground = nullptr;
        for (const MeshDraw& receiver : draws) {
            if (&receiver == &caster || !receivesBlobShadows(receiver.mesh) ||
                !overlaps(drop, meshBounds(receiver.mesh, receiver.model))) {
                continue;
            }
            const std::optional<Hit> hit = hitReceiver(receiver, origin);
            // The strict comparison lets the earlier draw win when two surfaces are equally far.
            if (hit && hit->t >= 0 && hit->t <= reach && (!best || hit->t < best->t)) {
                best = hit;
                ground = &receiver;
            }
        }
        if (!best) continue;
        glm::vec3 normal = glm::normalize(normalMatrix(ground->model) * best->localNormal);
        // A plane turned upside down still takes the disc on the side facing the caster.
        if (glm::dot(normal, -kDown) < 0) normal = -normal;
        // 0 when touching or sunk into the ground, 1 at the fade height. With radius 0.5 and a hit
        // at 2, it is 1.5 / 3 = 0.5, giving opacity 0.25 and a disc radius of 0.65.
        const float height = std::max(best->t - radius, 0.0f) / (radius * kFadeHeightInRadii);
        const float opacity = kMaxOpacity * (1 - height);
        if (opacity <= 0) continue;
        out.push_back({origin + best->t * kDown + normal * kLift, normal,
                       radius * (1.1f + 0.4f * height), opacity});
    }
}

}  // namespace host::render
