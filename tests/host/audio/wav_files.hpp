#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "host/platform/asset_reader.hpp"
#include "support/temp_folder.hpp"

namespace host_audio_test {

using namespace host;
using namespace host::audio;

// The game's own sound files.
inline const std::filesystem::path kSounds = BALLGAME_SOURCE_DIR "/assets/audio";
inline const platform::AssetReader& shippedSounds() {
    static const auto assets = platform::folderAssets(kSounds);
    return *assets;
}

// What to put in a made-up WAV file; every field can be bent to make a broken one.
struct WavRecipe {
    uint16_t tag = 1;  // 1 PCM, 3 float
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    std::optional<uint16_t> blockAlign;  // default: channels * bits / 8
    uint32_t frames = 8000;
    std::optional<uint32_t> declaredDataBytes;  // default: what is written
    bool extensible = false;                    // tag goes in the sub-format
    std::string chunksBefore;                   // raw chunks ahead of "fmt "
    bool withFmt = true;
    bool withData = true;
};

std::string wavBytes(const WavRecipe& recipe);

using TempFolder = testing_support::TempFolder;

inline std::filesystem::path writeWav(const TempFolder& folder, const std::string& name,
                                      const WavRecipe& recipe) {
    return folder.write(name, wavBytes(recipe));
}

}  // namespace host_audio_test
