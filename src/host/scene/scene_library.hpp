// The scenes the game can load, found by their "name" field, never by a path built from a name.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_SCENE)
#error "a header of the engine's scene layer: no layer below it may include it"
#endif

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ballgame/engine/base/field_value.hpp"
#include "host/platform/asset_reader.hpp"
#include "host/scene/scene_desc.hpp"

namespace host {

class ThemeLibrary;

// A file of a reader, which outlives the library.
struct AssetFile {
    const platform::AssetReader* assets = nullptr;
    std::string name;
    std::string label() const { return assets->describe(name); }
};

struct SceneFolder {
    const platform::AssetReader* assets = nullptr;
    std::string folder;  // "" for the reader's top
};

class SceneLibrary {
  public:
    // Entities a scene may make, prefabs expanded: ten-wide prefabs a few deep would ask for
    // millions, and each costs memory before anything checks it.
    static constexpr size_t kMaxEntities = 100000;

    // The themes a scene may name; without them every theme is unknown. They must outlive this.
    void setThemes(const ThemeLibrary* themes) {
        themes_ = themes;
        cache_.clear();
    }
    // Reads every *.json in the folders; a duplicate scene name is an error naming both files,
    // and so is a scene folder that is not there (a missing prefab folder means no prefabs).
    // Files that are not valid JSON, or have no "name", are remembered as broken and reported.
    // Only the name is read here; a scene is parsed whole when it is first loaded.
    bool scan(const std::vector<SceneFolder>& sceneFolders, const platform::AssetReader& prefabs,
              const std::string& prefabFolder, std::string& error);
    bool has(const std::string& name) const { return files_.count(name) > 0; }
    std::vector<std::string> names() const;
    // Each broken file's fault, "<file>:<line>:<column>: ..." where the JSON reader names a place.
    const std::vector<std::string>& broken() const { return broken_; }
    // The fault of a broken file that may have held the scene `name` (its text holds the name as
    // a string, or its file name is the name's letters and digits), or "".
    std::string brokenFileFor(const std::string& name) const;
    // The parsed scene, prefabs expanded; null with `error` naming the file and the place (a scene
    // past kMaxEntities, or beyond the memory left, is refused so too).
    const SceneDesc* get(const std::string& name, std::string& error);

    // Parses a scene from JSON text (tests); prefabs come from the scanned folder.
    std::unique_ptr<SceneDesc> parse(const FieldValue& root, const std::string& file,
                                     std::string& error) const;

  private:
    // The same, taking the fields of components out of `root`.
    std::unique_ptr<SceneDesc> parse(FieldValue&& root, const std::string& file,
                                     std::string& error) const;

    std::map<std::string, AssetFile> files_;
    std::map<std::string, AssetFile> prefabFiles_;
    std::map<std::string, std::unique_ptr<SceneDesc>> cache_;
    std::vector<std::string> broken_;
    std::vector<AssetFile> brokenFiles_;  // beside broken_
    const ThemeLibrary* themes_ = nullptr;
};

}  // namespace host
