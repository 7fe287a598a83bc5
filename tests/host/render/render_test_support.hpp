// Shared pieces of the render tests.
#pragma once

#include <memory>
#include <string>

#include "host/platform/asset_reader.hpp"
#include "host/render/font.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace host_render_test {

using namespace host;
using namespace host::render;

// The game's own assets, where the build placed the font.
inline const platform::AssetReader& gameAssets() {
    static const auto assets = platform::folderAssets(BALLGAME_SOURCE_DIR "/assets");
    return *assets;
}
inline constexpr const char* kFontName = "fonts/DejaVuSans.ttf";

inline std::unique_ptr<Font> loadTestFont() {
    std::string bytes, error;
    if (!gameAssets().read(kFontName, bytes, error)) return nullptr;
    return Font::load(std::move(bytes), kFontName, error);
}

// Creating a GL context and compiling shaders leaves a few allocations inside Mesa for the life
// of the process, and LeakSanitizer cannot name the driver that made them, so suppressions by
// library name do not match. GL set-up in the tests runs with leak tracking paused; the CPU-side
// parts it builds (font, atlas, geometry) are leak-checked by their own tests.
template <class Setup>
auto withoutLeakTracking(Setup&& setup) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
    struct Resume {
        ~Resume() { __lsan_enable(); }
    } resume;
#endif
    return setup();
}

}  // namespace host_render_test
