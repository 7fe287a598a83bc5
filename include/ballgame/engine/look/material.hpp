// Materials are process-wide: a colour set on one shows on every renderer that uses it, in every
// scene loaded afterwards.
#pragma once
#ifndef BALLGAME_LAYER_SCENE
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ballgame/engine/base/math.hpp"

namespace host {

namespace platform {
class AssetReader;
}
struct FieldValue;

struct Material {
    std::string name;
    Rgba color;
    std::string texture = "none";  // procedural: none, checker, stripes, grid, waves, noise
    Vec2 tiling{1};
    // Tiling counts repeats per metre of a box's or plane's faces, so a long floor repeats its
    // pattern along its length instead of stretching one repeat over it.
    bool worldTiling = false;
    float emission = 0;
    std::map<std::string, Vec2> offsets;  // texture offset per named texture property

    Vec2 textureOffset(const std::string& property = "_MainTex") const;
    void setTextureOffset(const std::string& property, Vec2 offset) { offsets[property] = offset; }
};

// Some of a material's looks as a file gives them: {"color", "texture", "tiling", "worldTiling",
// "emission"}.
// What it leaves unset stays as it was.
struct MaterialLook {
    std::optional<Rgba> color;
    std::optional<std::string> texture;
    std::optional<Vec2> tiling;
    std::optional<bool> worldTiling;
    std::optional<float> emission;

    void applyTo(Material& m) const;
    // False with `error` naming `file` and the place.
    static bool read(const FieldValue& v, const std::string& file, MaterialLook& out,
                     std::string& error);
};

class MaterialLibrary {
  public:
    // Reads materials.json: {"Name": {"color": [r,g,b,a], "texture": "checker", "tiling": [u,v]}}.
    // A missing file gives an empty library; a bad one is an error naming the file and place.
    bool load(const platform::AssetReader& assets, const std::string& file, std::string& error);
    Material* get(const std::string& name);
    const Material* get(const std::string& name) const;
    bool has(const std::string& name) const { return materials_.count(name) > 0; }
    // Tests and tools add materials by code.
    Material& add(const std::string& name);
    static bool knownTexture(const std::string& t);

  private:
    std::map<std::string, std::unique_ptr<Material>> materials_;
};

}  // namespace host
