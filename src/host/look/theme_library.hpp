// The looks a scene can choose by name with "theme" in its settings, from assets/themes.json:
//
//   {"lava": {"sky": [...], "horizon": [...], "fog": [...], "fogRange": [30, 120],
//             "ambient": [...], "sun": [...], "materials": {"Ground": {"color": [...]}}}}
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SCENE)
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <map>
#include <string>

#include "host/look/scene_look.hpp"
#include "host/platform/asset_reader.hpp"

namespace host {

class MaterialLibrary;

class ThemeLibrary {
  public:
    // A missing file gives no themes; a bad one, or one that names a material materials.json
    // does not define, is an error naming the file and the place.
    bool load(const platform::AssetReader& assets, const std::string& file,
              const MaterialLibrary& materials, std::string& error);
    const SceneLook* find(const std::string& name) const;
    // The names, comma-separated, for error messages.
    std::string names() const;

  private:
    std::map<std::string, SceneLook> themes_;
};

}  // namespace host
