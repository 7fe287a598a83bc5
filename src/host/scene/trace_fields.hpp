// How a component writes itself into the trace's snapshot: JSON fields among its entity's, in
// the shapes every traced component shares.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SCENE)
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <nlohmann/json.hpp>

#include "ballgame/engine/base/math.hpp"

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
