/*
 * Turns a bad argument into an exception whose text holds the call, the field and the value
 * received. The require functions test first and build text only on failure, then pass it to
 * reject, which throws. requireRotation also returns a unit-length copy, so a caller that stores
 * the rotation must take the result.
 */
#include "host/physics/input_checks.hpp"

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace host::physics {
namespace {

// Appends rather than chains operator+, which trips GCC 12's false -Wrestrict at -O3.
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

std::string show(float v) {
    return std::to_string(v);
}

std::string show(glm::vec3 v) {
    // The temporary strings behind these views live until cat has returned.
    return cat({"(", show(v.x), ", ", show(v.y), ", ", show(v.z), ")"});
}

}  // namespace

void reject(const char* where, const char* field, std::string_view what) {
    throw std::invalid_argument(cat({"physics ", where, ": ", field, " ", what}));
}

void requireFinite(float value, const char* where, const char* field) {
    if (!std::isfinite(value))
        reject(where, field, cat({"must be a finite number (got ", show(value), ")"}));
}

void requireFinite(glm::vec3 value, const char* where, const char* field) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z))
        reject(where, field, cat({"must be finite (got ", show(value), ")"}));
}

void requirePositive(float value, const char* where, const char* field) {
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(value) || value <= 0.0f)
        reject(where, field, cat({"must be a finite number > 0 (got ", show(value), ")"}));
}

void requireNonNegative(float value, const char* where, const char* field) {
    if (!std::isfinite(value) || value < 0.0f)
        reject(where, field, cat({"must be a finite number >= 0 (got ", show(value), ")"}));
}

glm::quat requireRotation(glm::quat value, const char* where, const char* field) {
    const float len2 =
        value.w * value.w + value.x * value.x + value.y * value.y + value.z * value.z;
    // This is the squared length, so the limit means a length of 1e-6. Huge finite components
    // overflow to infinity here and are rejected too.
    if (!std::isfinite(len2) || len2 < 1e-12f)
        reject(where, field,
               cat({"must be a finite, non-zero quaternion (got w=", show(value.w),
                    " x=", show(value.x), " y=", show(value.y), " z=", show(value.z), ")"}));
    // For w=2 and x=y=z=0, len2 is 4 and the factor 0.5 gives w=1.
    return value * (1.0f / std::sqrt(len2));
}

}  // namespace host::physics
