// A screenshot read back for pixel checks, and the program run that writes one.
#pragma once

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/program_command.hpp"

namespace app_test {

struct Image {
    int w = 0, h = 0;
    unsigned char* data = nullptr;

    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() { stbi_image_free(data); }

    // False, with the reason in the test's output, if the file cannot be read. A picture loaded
    // before is let go.
    bool load(const std::filesystem::path& png) {
        int n = 0;
        stbi_image_free(data);
        data = stbi_load(png.string().c_str(), &w, &h, &n, 4);
        EXPECT_NE(data, nullptr) << png << ": " << stbi_failure_reason();
        return data != nullptr;
    }
    const unsigned char* at(int x, int y) const {
        return data + (static_cast<size_t>(y) * w + x) * 4;
    }
    // Pixels of the rectangle [x0, x1) x [y0, y1), clipped to the image, that `pred` accepts.
    template <class Pred>
    int count(int x0, int y0, int x1, int y1, Pred pred) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                if (pred(at(x, y))) ++n;
        return n;
    }
};

// The game program with `args`, offscreen and silent, its output to `log`; its exit status.
inline int runGame(const std::string& args, const std::string& log = "/dev/null") {
    const std::string cmd =  // Mesa keeps allocations of the GL context to the end of the process.
        std::string(
            "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
        testing_support::ballgameCommand() + " " + args + " > " + log + " 2>&1";
    return std::system(cmd.c_str());
}

}  // namespace app_test
