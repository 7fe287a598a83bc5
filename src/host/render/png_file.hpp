// PNG files of RGBA pixels, for screenshots.
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_RENDER)
#error "a header of the engine's render layer: no layer below it may include it"
#endif

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace host::render {

// `rgba` holds w x h pixels, top row first. On failure `error` names the file and the cause.
bool writePng(const std::filesystem::path& file, int w, int h, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace host::render
