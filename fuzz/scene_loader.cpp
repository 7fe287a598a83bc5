// The scene loader on any text: the file is scanned, checked and built with the whole game
// registered, then runs a few frames and is written to a trace snapshot. A refusal is fine; a
// crash, a leak or undefined behaviour is a finding.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/register_game.hpp"
#include "host/core/game_assembly.hpp"
#include "host/core/host.hpp"
#include "host/core/traced_host.hpp"
#include "host/trace/trace.hpp"
#include "host/ui/ui_system.hpp"

namespace {

namespace fs = std::filesystem;

// The game's prefabs, materials and sounds, with a scene folder holding only the fuzzed file.
struct Folders {
    fs::path root, assets, scenes;
    Folders() {
        root = fs::temp_directory_path() / ("fuzz-scenes-" + std::to_string(getpid()));
        assets = root / "assets";
        scenes = root / "scenes";
        fs::remove_all(root);
        fs::create_directories(assets / "scenes");
        fs::create_directories(scenes);
        const fs::path real = fs::path(BALLGAME_SOURCE_DIR) / "assets";
        for (const char* part : {"prefabs", "audio", "materials.json"})
            fs::create_symlink(real / part, assets / part);
    }
    ~Folders() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Folders folders;
    std::ofstream(folders.scenes / "fuzz.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    host::AssemblyConfig config;
    config.classes = game::registerAll;
    config.host.assets = folders.assets;
    config.host.extraScenes = {folders.scenes};
    config.host.echoLog = false;
    host::AssembledGame game(std::move(config));
    host::Host& host = game.host();
    std::string error;
    if (!game.start(error)) return 0;
    const auto names = host.sceneNames();
    if (names.empty()) return 0;
    host::Trace trace("/dev/null");
    host.setTrace(&trace);
    if (!host.loadSceneNow(names.front(), error)) return 0;
    for (int i = 0; i < 5; ++i) host.frame(1.0f / 60);
    trace.snapshot(host::TracedHost(host));
    host.setTrace(nullptr);
    return 0;
}
