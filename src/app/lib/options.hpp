// The command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string scene = "Menu";
    std::optional<int64_t> frames;
    double fps = 60;
    std::filesystem::path input;
    std::filesystem::path record;
    std::filesystem::path dataDir;
    std::filesystem::path assets;
    std::vector<std::filesystem::path> scenes;
    std::filesystem::path trace;
    std::filesystem::path screenshot;
    uint64_t seed = 1;
    int width = 1280, height = 720;
    std::string gl = "auto";            // core, es or auto
    std::optional<double> renderScale;  // unset: the settings store's, else 1
    double maxPixelRatio = 2;           // in a page: canvas pixels per CSS pixel at most
    bool discardDesktopGl = false;      // tests: as where only ES exists (a hidden option)
};

// Returns an exit code when the program should stop now (--help: 0, bad options: 2, an output
// file that cannot be written: 1).
std::optional<int> parseOptions(int argc, char** argv, Options& out);

// The assets folder next to the executable's source tree, or ./assets.
std::filesystem::path defaultAssets(const char* argv0);

}  // namespace app
