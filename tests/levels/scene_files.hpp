// The game's scene files and the level numbers in scene names, for tests that cover every scene.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ballgame/engine/base/field_value.hpp"
#include "host/base/json_file.hpp"
#include "progress/scene_names.hpp"
#include "support/test_game.hpp"

namespace levels_test {

// The countdown's 99 seconds at 60 frames per second.
inline constexpr int kCountdownFrames = 99 * 60;

struct SceneFile {
    std::string file;   // name of the file in assets/scenes
    std::string name;   // its "name", empty when it could not be read
    std::string error;  // why it could not be read
};

// Test output names the file and its scene, not the bytes of the struct.
inline void PrintTo(const SceneFile& scene, std::ostream* os) {
    *os << scene.file << " (" << (scene.name.empty() ? "unreadable" : "\"" + scene.name + "\"")
        << ")";
}

// Every *.json of assets/scenes, in file order, with the scene name each one declares.
inline std::vector<SceneFile> sceneFiles() {
    namespace fs = std::filesystem;
    std::vector<SceneFile> out;
    const fs::path dir = testing_support::sourceDir() / "assets" / "scenes";
    const auto assets = host::platform::folderAssets(dir);
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        SceneFile scene{entry.path().filename().string(), "", ""};
        // Every test program lists the scenes at start-up: read only their names.
        if (host::readTopLevelString(*assets, scene.file, "name", scene.name, scene.error) &&
            scene.name.empty())
            scene.error = scene.file + ": no \"name\" text at the top";
        out.push_back(scene);
    }
    std::sort(out.begin(), out.end(),
              [](const SceneFile& a, const SceneFile& b) { return a.file < b.file; });
    return out;
}

// How many levels assets/scenes holds: "Level 1", "Level 2", ... as far as they go.
inline int levelCount() {
    static const int count = [] {
        std::vector<std::string> names;
        for (const SceneFile& scene : sceneFiles()) names.push_back(scene.name);
        return game::scenes::levelCount([&](const std::string& name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        });
    }();
    return count;
}

// "Level 12" -> 12; nothing for other names (and for "Level 012", "Level 1x").
inline std::optional<int> levelNumber(const std::string& sceneName) {
    const std::string prefix = "Level ";
    if (sceneName.rfind(prefix, 0) != 0) return std::nullopt;
    const std::string digits = sceneName.substr(prefix.size());
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::atoi(digits.c_str());
}

inline std::string levelName(int n) {
    return "Level " + std::to_string(n);
}

// The file of level n: level07.json.
inline std::string levelFile(int n) {
    return std::string("level") + (n < 10 ? "0" : "") + std::to_string(n) + ".json";
}

}  // namespace levels_test
