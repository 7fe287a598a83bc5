/*
 * Checks the size of an RGBA image, encodes it as PNG into a temporary file and renames that over
 * the target. Each failure returns false with a message, and once the temporary file is open a
 * failure also tries to remove it.
 */
#include "host/render/png_file.hpp"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace host::render {

namespace {

// The encoder's callback cannot report an error, so a short write shows up only in the stream's
// error flag, which writePng reads afterwards.
void appendToFile(void* context, void* data, int size) {
    auto* file = static_cast<std::FILE*>(context);
    std::fwrite(data, 1, static_cast<size_t>(size), file);
}

}  // namespace

bool writePng(const std::filesystem::path& file, int w, int h, const std::vector<uint8_t>& rgba,
              std::string& error) {
    if (w <= 0 || h <= 0) {
        error = "cannot write " + file.string() + ": image size " + std::to_string(w) + "x" +
                std::to_string(h) + " is empty";
        return false;
    }
    // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, past the range of a 32-bit
    // int.
    const size_t expected = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (rgba.size() != expected) {
        error = "cannot write " + file.string() + ": " + std::to_string(rgba.size()) +
                " bytes of pixels for a " + std::to_string(w) + "x" + std::to_string(h) +
                " RGBA image (" + std::to_string(expected) + " expected)";
        return false;
    }
    // Written beside the target and renamed over it, so a failed write leaves no half file.
    std::filesystem::path partial = file;
    // Appends to the whole name, shot.png to shot.png.partial, so both paths share a directory.
    partial += ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    const int encoded = stbi_write_png_to_func(appendToFile, out, w, h, 4, rgba.data(), w * 4);
    // Read before fclose, which ends the stream. fclose writes out what is still buffered, so its
    // own result counts too.
    const bool flushed = std::ferror(out) == 0;
    const bool closed = std::fclose(out) == 0;
    if (!encoded || !flushed || !closed) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        error = "cannot write " + file.string() +
                (encoded ? ": the disk write failed" : ": PNG encoding failed");
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        // A separate code, so a failed cleanup does not replace the error being reported.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

}  // namespace host::render
