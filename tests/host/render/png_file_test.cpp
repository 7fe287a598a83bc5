/*
 * Exercises writePng against a real folder and reads the results back with stb_image, so the
 * encoder is checked by an independent decoder. Each test gets its own fixture, and with it its
 * own folder object. Besides pixel fidelity the tests pin down what happens on disk: a refused
 * write reports an error, an old picture is replaced, and links or pipes already in the folder are
 * left as they were.
 */
#include "host/render/png_file.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.hpp"

namespace host_render_test {

using namespace host;
using namespace host::render;

namespace {

class PngFile : public ::testing::Test {
  protected:
    // Must stay declared before dir_, which is initialised from it.
    testing_support::TempFolder folder_{"render-png"};
    const std::filesystem::path dir_ = folder_.path();
};

TEST_F(PngFile, ReadsBackTheSamePixelsTopRowFirst) {
    const int w = 3, h = 2;
    std::vector<uint8_t> rgba(w * h * 4);
    // The 24 bytes run from 0 to 253 without wrapping, so each is different and a swapped row or
    // channel cannot go unnoticed.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 11);
    const auto file = dir_ / "shot.png";
    std::string error;
    ASSERT_TRUE(writePng(file, w, h, rgba, error)) << error;
    int rw = 0, rh = 0, channels = 0;
    // The last argument asks for four channels whatever the file stores, which matches the layout
    // of rgba.
    stbi_uc* back = stbi_load(file.c_str(), &rw, &rh, &channels, 4);
    ASSERT_NE(back, nullptr) << stbi_failure_reason();
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(std::vector<uint8_t>(back, back + rgba.size()), rgba);
    stbi_image_free(back);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "shot.png.partial"));
}

TEST_F(PngFile, RefusesBadInputAndUnwritablePlacesNamingTheFile) {
    const auto file = dir_ / "bad.png";
    std::string error;
    // A 2 by 2 picture needs 16 bytes, so this buffer is one short.
    EXPECT_FALSE(writePng(file, 2, 2, std::vector<uint8_t>(15), error));
    EXPECT_NE(error.find("bad.png"), std::string::npos) << error;
    // The empty buffer agrees with 0 * 2 * 4 bytes, so the zero width itself has to be refused.
    EXPECT_FALSE(writePng(file, 0, 2, {}, error));
    EXPECT_FALSE(std::filesystem::exists(file));

    const auto nowhere = dir_ / "missing" / "shot.png";
    // Cleared so that the path found below can only come from this call.
    error.clear();
    EXPECT_FALSE(writePng(nowhere, 1, 1, std::vector<uint8_t>(4), error));
    EXPECT_NE(error.find(nowhere.string()), std::string::npos) << error;
}

TEST_F(PngFile, ReplacesAnOlderFile) {
    const auto file = dir_ / "again.png";
    std::string error;
    ASSERT_TRUE(writePng(file, 1, 1, {1, 2, 3, 255}, error)) << error;
    // Twice as wide as the first picture, so the width read back tells which of the two is on
    // disk.
    ASSERT_TRUE(writePng(file, 2, 1, {9, 9, 9, 255, 8, 8, 8, 255}, error)) << error;
    int w = 0, h = 0, c = 0;
    stbi_uc* back = stbi_load(file.c_str(), &w, &h, &c, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 2);
    stbi_image_free(back);
}

// The name the new picture was once written under beside the target, planted as a link to a
// file of the player's: not written through, and the link is still there afterwards. A target
// that is a pipe stays a pipe.
TEST_F(PngFile, WritesThroughNothingPlantedAtOrBesideTheTarget) {
    namespace fs = std::filesystem;
    const auto file = dir_ / "shot.png";
    const auto victim = dir_ / "victim.txt";
    std::ofstream(victim) << "precious\n";
    fs::create_symlink(victim, dir_ / "shot.png.partial");
    std::string error;
    ASSERT_TRUE(writePng(file, 1, 1, {1, 2, 3, 255}, error)) << error;
    std::ifstream in(victim);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "precious");
    EXPECT_TRUE(fs::is_symlink(dir_ / "shot.png.partial"));
    EXPECT_FALSE(fs::is_symlink(file));

    const auto pipe = dir_ / "pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Nothing reads from this pipe, so an ordinary blocking open for writing would hang here; the
    // refusal has to come without one.
    EXPECT_FALSE(writePng(pipe, 1, 1, {1, 2, 3, 255}, error));
    EXPECT_EQ(error, "cannot write " + pipe.string() + ": it is a pipe, not a regular file");
    // symlink_status does not follow links, so this looks at the entry itself.
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace host_render_test
