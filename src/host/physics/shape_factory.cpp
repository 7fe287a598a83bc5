#include "host/physics/shape_factory.hpp"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "host/physics/bullet_convert.hpp"
#include "host/physics/input_checks.hpp"

namespace host::physics {
namespace {

// Scaled to nothing, a shape would have no volume and no inertia; keep a sliver instead.
constexpr float kMinExtent = 1e-4f;
// Bullet's default box margin (4 cm) eats small boxes; keep it to a fifth of the thinnest side.
constexpr float kBoxMargin = 0.04f;

float atLeastMin(float v) {
    return std::max(v, kMinExtent);
}

}  // namespace

void validateShape(const Shape& shape, glm::vec3 scale, const char* where) {
    requireFinite(scale, where, "scale");
    switch (shape.kind) {
        case ShapeKind::Sphere:
            requirePositive(shape.radius, where, "shape.radius");
            return;
        case ShapeKind::Box:
            requirePositive(shape.halfExtents.x, where, "shape.halfExtents.x");
            requirePositive(shape.halfExtents.y, where, "shape.halfExtents.y");
            requirePositive(shape.halfExtents.z, where, "shape.halfExtents.z");
            return;
        case ShapeKind::Capsule:
            requirePositive(shape.radius, where, "shape.radius");
            requirePositive(shape.height, where, "shape.height");
            return;
    }
    reject(where, "shape.kind", "is not a known kind");
}

std::unique_ptr<btCollisionShape> makeShape(const Shape& shape, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    switch (shape.kind) {
        case ShapeKind::Sphere: {
            const float r = atLeastMin(shape.radius * std::max({s.x, s.y, s.z}));
            return std::make_unique<btSphereShape>(r);
        }
        case ShapeKind::Box: {
            const glm::vec3 h = glm::max(shape.halfExtents * s, glm::vec3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(toBt(h));
            box->setMargin(std::min(kBoxMargin, 0.2f * std::min({h.x, h.y, h.z})));
            return box;
        }
        case ShapeKind::Capsule: {
            const float r = atLeastMin(shape.radius * std::max(s.x, s.z));
            const float total = atLeastMin(shape.height * s.y);
            // Bullet measures the straight part only; a capsule shorter than its caps is a ball.
            const float straight = std::max(0.0f, total - 2.0f * r);
            if (straight <= 0.0f) return std::make_unique<btSphereShape>(r);
            return std::make_unique<btCapsuleShape>(r, straight);
        }
    }
    return std::make_unique<btSphereShape>(atLeastMin(shape.radius));
}

}  // namespace host::physics
