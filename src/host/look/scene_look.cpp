/*
 * Fills in and reads the colours of a look. A value left unset is taken from a base look by
 * inherit, and what is still unset falls back to a default when asked for. The horizon default is
 * derived from the sky, so changing only the sky moves both. readKey sets one field at a time from
 * parsed data.
 */
#include "host/look/scene_look.hpp"

#include "ballgame/engine/base/field_value.hpp"
#include "ballgame/engine/script/field_codec.hpp"

namespace host {

void SceneLook::inherit(const SceneLook& base) {
    // Each colour is taken on its own: a look with its own ambient but no nightAmbient still gets
    // the base's nightAmbient.
    for (auto [mine, theirs] : {std::pair{&ambient, &base.ambient},
                                {&nightAmbient, &base.nightAmbient},
                                {&sky, &base.sky},
                                {&horizon, &base.horizon},
                                {&fog, &base.fog},
                                {&sun, &base.sun}})
        if (!*mine) *mine = *theirs;
    if (!fogRange) fogRange = base.fogRange;
    // emplace leaves an existing entry alone, so a material named in both keeps this look's whole
    // entry; its fields are not merged with the base's.
    for (const auto& [name, look] : base.materials) materials.emplace(name, look);
}

Rgba SceneLook::horizonColor() const {
    if (horizon) return *horizon;
    const Rgba s = skyColor();
    // Moves a channel 35% of the way to white: 0.45 becomes 0.45 + 0.55 * 0.35 = 0.6425, and 1
    // stays 1.
    auto pale = [](float c) { return c + (1 - c) * 0.35f; };
    return Rgba{pale(s.r), pale(s.g), pale(s.b), 1};
}

Rgba SceneLook::ambientUnder(float sun) const {
    const Rgba day = ambientColor();
    if (!nightAmbient) {
        // A sun of 0 leaves 0.3 of the day's ambient, 0.5 gives 0.65 and 1 gives all of it.
        const float f = 0.3f + 0.7f * sun;
        return Rgba{day.r * f, day.g * f, day.b * f, 1};
    }
    const Rgba& night = *nightAmbient;
    auto mix = [sun](float a, float b) { return a + (b - a) * sun; };
    return Rgba{mix(night.r, day.r), mix(night.g, day.g), mix(night.b, day.b), 1};
}

bool SceneLook::readKey(const std::string& key, const FieldValue& v, SceneLook& out,
                        std::string& error) {
    std::optional<Rgba>* colour = key == "ambient"        ? &out.ambient
                                  : key == "nightAmbient" ? &out.nightAmbient
                                  : key == "sky"          ? &out.sky
                                  : key == "horizon"      ? &out.horizon
                                  : key == "fog"          ? &out.fog
                                  : key == "sun"          ? &out.sun
                                                          : nullptr;
    // Cleared first, because for a known key an empty error is the only sign of success; the
    // return value says just whether the key was recognised.
    error.clear();
    if (colour) {
        Rgba c;
        // Decoded into a local, so a bad value leaves the field as it was.
        if (decodeRgba(v, c, error)) *colour = c;
        return true;
    }
    if (key != "fogRange") return false;
    // The size is checked before the items are read, and the comparisons are negated so that a
    // NaN, which fails every comparison, is rejected too.
    if (v.kind != FieldValue::Kind::Array || v.items.size() != 2 || !v.items[0].isNumber() ||
        !v.items[1].isNumber() || !(v.items[0].asDouble() >= 0) ||
        !(v.items[1].asDouble() > v.items[0].asDouble())) {
        error = "fogRange must be [start, end] metres with 0 <= start < end";
        return true;
    }
    out.fogRange = Vec2(v.items[0].asDouble(), v.items[1].asDouble());
    return true;
}

}  // namespace host
