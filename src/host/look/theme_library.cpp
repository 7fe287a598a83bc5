/*
 * Reads a JSON object of named themes into a map of looks and hands them out by name. Loading is
 * all or nothing: the old themes go first, each theme is built in a local look and stored once
 * complete, and an error on the way empties the map again. Keys of a theme go to
 * SceneLook::readKey first; what it does not know must be "materials" or "comment".
 */
#include "host/look/theme_library.hpp"

#include "ballgame/engine/base/field_value.hpp"
#include "ballgame/engine/look/material.hpp"
#include "host/base/json_file.hpp"

namespace host {

bool ThemeLibrary::load(const platform::AssetReader& assets, const std::string& file,
                        const MaterialLibrary& materials, std::string& error) {
    // Emptied before the file is looked for, so a missing file also drops the themes of an earlier
    // load.
    themes_.clear();
    if (!assets.exists(file)) return true;
    FieldValue root;
    if (!readJsonFile(assets, file, root, error)) return false;
    const std::string label = assets.describe(file);
    // Returns false so that callers can report, empty the map and leave load in one statement.
    auto fail = [&](const FieldValue& v, const std::string& what) {
        error = label + " at " + v.where + ": " + what;
        themes_.clear();
        return false;
    };
    if (root.kind != FieldValue::Kind::Object) return fail(root, "expected an object of themes");
    for (const auto& [name, t] : root.members) {
        if (name == "comment") continue;
        if (t.kind != FieldValue::Kind::Object) return fail(t, "a theme is an object");
        SceneLook look;
        for (const auto& [key, v] : t.members) {
            std::string why;
            // True means only that the key is known; a bad value shows up as a non-empty reason.
            if (SceneLook::readKey(key, v, look, why)) {
                if (!why.empty()) return fail(v, why);
            } else if (key == "materials") {
                if (v.kind != FieldValue::Kind::Object)
                    return fail(v, "'materials' must be an object of material looks");
                for (const auto& [material, m] : v.members) {
                    // Every key here must be a defined material: "comment" gets no exception at
                    // this level.
                    if (!materials.has(material))
                        return fail(m, "unknown material '" + material + "'");
                    // The entry is created by the lookup and filled in place. The reader gets the
                    // label and writes the error itself, so this path clears the map directly
                    // instead of going through fail.
                    if (!MaterialLook::read(m, label, look.materials[material], error)) {
                        themes_.clear();
                        return false;
                    }
                }
            } else if (key != "comment") {
                return fail(
                    v, "unknown key '" + key + "' (expected " + SceneLook::kKeys + ", materials)");
            }
        }
        themes_[name] = std::move(look);
    }
    return true;
}

// The pointer is into the map, so the next load makes it dangling; null means no such theme.
const SceneLook* ThemeLibrary::find(const std::string& name) const {
    auto it = themes_.find(name);
    return it == themes_.end() ? nullptr : &it->second;
}

std::string ThemeLibrary::names() const {
    std::string out;
    for (const auto& [name, look] : themes_) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace host
