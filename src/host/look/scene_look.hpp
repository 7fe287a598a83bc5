// How a scene looks: sky, fog, light and material overrides, as a theme or a scene's "settings"
// give them. Unset values fall back to the theme's, then to the defaults below.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SCENE)
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <map>
#include <optional>
#include <string>

#include "ballgame/engine/base/math.hpp"
#include "ballgame/engine/look/material.hpp"

namespace host {

struct FieldValue;

struct SceneLook {
    std::optional<Rgba> ambient;  // light from everywhere
    // Light from everywhere once the sun has gone (a refreshed ambient with the light at 0),
    // blending to `ambient` as the light comes back; default: 0.3 of `ambient`.
    std::optional<Rgba> nightAmbient;
    std::optional<Rgba> sky;       // straight up
    std::optional<Rgba> horizon;   // at eye level and below; default: the sky, paler
    std::optional<Rgba> fog;       // what far things fade into; default: the horizon
    std::optional<Vec2> fogRange;  // metres from the eye where the fade starts and is complete
    std::optional<Rgba> sun;       // tints the scene's light
    std::map<std::string, MaterialLook> materials;  // by material name, drawn in this look only

    // Takes from `base` what this leaves unset.
    void inherit(const SceneLook& base);

    Rgba ambientColor() const { return ambient.value_or(Rgba{0.35f, 0.38f, 0.45f, 1}); }
    // The ambient light of a refreshed environment whose sun shines at `sun` (0..1).
    Rgba ambientUnder(float sun) const;
    Rgba skyColor() const { return sky.value_or(Rgba{0.45f, 0.65f, 0.9f, 1}); }
    Rgba horizonColor() const;
    Rgba fogColor() const { return fog.value_or(horizonColor()); }
    Vec2 fogDistances() const { return fogRange.value_or(Vec2(70, 240)); }
    Rgba sunColor() const { return sun.value_or(Rgba{1, 1, 1, 1}); }

    // Reads one of the keys ambient, sky, horizon, fog, fogRange, sun, nightAmbient into `out`.
    // Returns false for another key, and sets `error` to what is wrong with the value of a known
    // one.
    static bool readKey(const std::string& key, const FieldValue& v, SceneLook& out,
                        std::string& error);
    static constexpr const char* kKeys = "ambient, sky, horizon, fog, fogRange, sun, nightAmbient";
};

}  // namespace host
