#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_AUDIO)
#error "a header of the engine's audio layer: no layer below it may include it"
#endif

#include <filesystem>
#include <string>
#include <unordered_map>

#include "host/audio/audio_device.hpp"

namespace host::audio {

// Gives each sound file one clip id however its path is spelled ("a/../b.wav", relative or
// absolute, through a symlink). Files come in as their asset reader describes them, which for a
// folder is their path.
class ClipPaths {
  public:
    ClipId find(const std::filesystem::path& file) const;
    // Records the file under the next id (0, 1, 2, ...), which the caller then stores under.
    ClipId add(const std::filesystem::path& file);
    int size() const { return static_cast<int>(ids_.size()); }

  private:
    static std::string key(const std::filesystem::path& file);

    std::unordered_map<std::string, ClipId> ids_;
};

}  // namespace host::audio
