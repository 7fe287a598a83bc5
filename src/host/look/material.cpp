/*
 * Fills a library of named materials from a JSON file. load() parses the file, MaterialLook::read
 * checks each entry and gathers only the fields it names, and applyTo() lays those over the
 * material that add() finds or makes. An entry for a name already in the library therefore changes
 * it in part and does not replace it.
 */
#include "ballgame/engine/look/material.hpp"

#include "ballgame/engine/base/draw_kinds.hpp"
#include "ballgame/engine/script/field_codec.hpp"
#include "host/base/json_file.hpp"
#include "host/platform/asset_reader.hpp"

namespace host {

// A property with no stored offset counts as not shifted.
Vec2 Material::textureOffset(const std::string& property) const {
    auto it = offsets.find(property);
    return it == offsets.end() ? Vec2(0) : it->second;
}

bool MaterialLibrary::knownTexture(const std::string& t) {
    // Filled by the lookup and dropped: only whether the name is known matters here.
    render::TextureKind kind;
    return render::textureNamed(t, kind);
}

Material& MaterialLibrary::add(const std::string& name) {
    // A new name gets a null slot here, which the next test fills; a known name returns its
    // material unchanged. Each material is its own allocation, so references to it hold as the
    // library grows.
    auto& slot = materials_[name];
    if (!slot) {
        slot = std::make_unique<Material>();
        slot->name = name;
    }
    return *slot;
}

Material* MaterialLibrary::get(const std::string& name) {
    // find() and not [], which would leave an empty slot behind for an unknown name.
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

const Material* MaterialLibrary::get(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

// An unset field leaves the material's own value: a look with only a color keeps the texture.
void MaterialLook::applyTo(Material& m) const {
    if (color) m.color = *color;
    if (texture) m.texture = *texture;
    if (tiling) m.tiling = *tiling;
    if (worldTiling) m.worldTiling = *worldTiling;
    if (emission) m.emission = *emission;
}

bool MaterialLook::read(const FieldValue& m, const std::string& file, MaterialLook& out,
                        std::string& error) {
    // Returns false so that a check can report and leave in one statement. The value's path gives
    // the place, as in "at /ball/tiling: tiling must be [u, v]".
    auto fail = [&](const FieldValue& v, const std::string& what) {
        error = file + " at " + v.where + ": " + what;
        return false;
    };
    if (m.kind != FieldValue::Kind::Object) return fail(m, "a material is an object");
    for (const auto& [key, v] : m.members) {
        std::string why;
        if (key == "color") {
            Rgba c;
            if (!decodeRgba(v, c, why)) return fail(v, why);
            out.color = c;
        } else if (key == "texture") {
            if (v.kind != FieldValue::Kind::String || !MaterialLibrary::knownTexture(v.text))
                return fail(v, "texture must be one of none, checker, stripes, grid, waves, noise");
            out.texture = v.text;
        } else if (key == "tiling") {
            // The size is tested before the items are read, so a short array is refused without
            // touching a missing item.
            if (v.kind != FieldValue::Kind::Array || v.items.size() != 2 ||
                !v.items[0].isNumber() || !v.items[1].isNumber())
                return fail(v, "tiling must be [u, v]");
            out.tiling = Vec2(v.items[0].asDouble(), v.items[1].asDouble());
        } else if (key == "worldTiling") {
            if (v.kind != FieldValue::Kind::Bool)
                return fail(v, "worldTiling must be true or false");
            out.worldTiling = v.boolean;
        } else if (key == "emission") {
            if (!v.isNumber()) return fail(v, "emission must be a number");
            out.emission = static_cast<float>(v.asDouble());
        } else if (key != "comment") {
            // "comment" is let through with a value of any kind; refusing other keys makes a
            // misspelt one show up at load.
            return fail(v, "unknown key '" + key +
                               "' (expected color, texture, tiling, emission, worldTiling)");
        }
    }
    return true;
}

bool MaterialLibrary::load(const platform::AssetReader& assets, const std::string& file,
                           std::string& error) {
    // The file is optional: without it the call succeeds and the library stays as it is.
    if (!assets.exists(file)) return true;
    FieldValue root;
    if (!readJsonFile(assets, file, root, error)) return false;
    const std::string label = assets.describe(file);
    if (root.kind != FieldValue::Kind::Object) {
        error = label + " at /: expected an object of materials";
        return false;
    }
    for (const auto& [name, m] : root.members) {
        MaterialLook look;
        if (!MaterialLook::read(m, label, look, error)) return false;
        // Applied entry by entry, so when a later one is refused, those before it are already in
        // the library.
        look.applyTo(add(name));
    }
    return true;
}

}  // namespace host
