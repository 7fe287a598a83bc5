// How a component writes itself into the trace's snapshot: JSON fields among its entity's, in
// the shapes every traced component shares.
#pragma once

#include <nlohmann/json.hpp>

#include "host/core/math.hpp"

namespace host::trace_fields {

using Json = nlohmann::ordered_json;

inline Json vec(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

inline Json rgba(const Rgba& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

inline Json outline(float width, const Rgba& color) {
    return Json{{"width", width}, {"color", rgba(color)}};
}

}  // namespace host::trace_fields
