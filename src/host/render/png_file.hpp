// PNG files of RGBA pixels, for screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace host::render {

// `rgba` holds w x h pixels, top row first. On failure `error` names the file and the cause.
bool writePng(const std::filesystem::path& file, int w, int h, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace host::render
