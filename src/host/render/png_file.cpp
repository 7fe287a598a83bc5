/*
 * Checks the image size and buffer length, then encodes the pixels with stb_image_write straight
 * into a ReplacedFile and commits it. Each failure sets the error text and returns false.
 */
#include "host/render/png_file.hpp"

#include <stb/stb_image_write.h>

#include <string_view>

#include "host/platform/replaced_file.hpp"

namespace host::render {

namespace {

// The encoder's output callback; context must be the ReplacedFile that writePng passes in.
void appendToFile(void* context, void* data, int size) {
    static_cast<platform::ReplacedFile*>(context)->write(
        std::string_view(static_cast<const char*>(data), static_cast<size_t>(size)));
}

}  // namespace

bool writePng(const std::filesystem::path& file, int w, int h, const std::vector<uint8_t>& rgba,
              std::string& error) {
    if (w <= 0 || h <= 0) {
        error = "cannot write " + file.string() + ": image size " + std::to_string(w) + "x" +
                std::to_string(h) + " is empty";
        return false;
    }
    // Widened before multiplying so the product is not computed in int; 1280 x 720 needs 3686400
    // bytes.
    const size_t expected = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (rgba.size() != expected) {
        error = "cannot write " + file.string() + ": " + std::to_string(rgba.size()) +
                " bytes of pixels for a " + std::to_string(w) + "x" + std::to_string(h) +
                " RGBA image (" + std::to_string(expected) + " expected)";
        return false;
    }
    platform::ReplacedFile out;
    if (!out.open(file)) {
        error = "cannot write " + file.string() + ": " + out.failure();
        return false;
    }
    // Four channels, with w * 4 bytes from one row to the next, so rows have no padding.
    const int encoded = stbi_write_png_to_func(appendToFile, &out, w, h, 4, rgba.data(), w * 4);
    if (!encoded) {
        error = "cannot write " + file.string() + ": PNG encoding failed";
        return false;
    }
    // Reached only after encoding succeeded, so a failed encode is never committed.
    if (!out.commit()) {
        error = "cannot write " + file.string() + ": " + out.failure();
        return false;
    }
    return true;
}

}  // namespace host::render
