#include "host/physics/input_checks.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace host::physics {
namespace {

[[noreturn]] void fail(const char* where, const char* field, const std::string& what) {
    throw std::invalid_argument(std::string("physics ") + where + ": " + field + " " + what);
}

std::string show(float v) {
    return std::to_string(v);
}

std::string show(glm::vec3 v) {
    return "(" + show(v.x) + ", " + show(v.y) + ", " + show(v.z) + ")";
}

}  // namespace

void requireFinite(float value, const char* where, const char* field) {
    if (!std::isfinite(value))
        fail(where, field, "must be a finite number (got " + show(value) + ")");
}

void requireFinite(glm::vec3 value, const char* where, const char* field) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z))
        fail(where, field, "must be finite (got " + show(value) + ")");
}

void requirePositive(float value, const char* where, const char* field) {
    if (!std::isfinite(value) || value <= 0.0f)
        fail(where, field, "must be a finite number > 0 (got " + show(value) + ")");
}

void requireNonNegative(float value, const char* where, const char* field) {
    if (!std::isfinite(value) || value < 0.0f)
        fail(where, field, "must be a finite number >= 0 (got " + show(value) + ")");
}

glm::quat requireRotation(glm::quat value, const char* where, const char* field) {
    const float len2 =
        value.w * value.w + value.x * value.x + value.y * value.y + value.z * value.z;
    if (!std::isfinite(len2) || len2 < 1e-12f)
        fail(where, field,
             "must be a finite, non-zero quaternion (got w=" + show(value.w) +
                 " x=" + show(value.x) + " y=" + show(value.y) + " z=" + show(value.z) + ")");
    return value * (1.0f / std::sqrt(len2));
}

}  // namespace host::physics
