/*
 * Checks the reader that parses a WAV file on disk and reports the header's own values. Each table
 * row becomes a file in a temporary folder, which readWavInfo opens by path. Good files must give
 * the right length, channels and bits; broken ones must give no result and an error that holds
 * both the path and a telling phrase. Missing files and folders are tried at the end.
 */
#include "host/audio/wav_info.hpp"

#include <gtest/gtest.h>

#include "host/audio/wav_files.hpp"

namespace host::audio {
namespace {

using test::TempFolder;
using test::WavRecipe;

// The unnamed namespace keeps this apart from the type of the same name in the clip info tests,
// which has other fields.
struct GoodCase {
    const char* name;
    WavRecipe recipe;
    double seconds;
};

class WavInfoGood : public testing::TestWithParam<GoodCase> {};

TEST_P(WavInfoGood, MeasuresTheLength) {
    // Each case gets its own folder, so the fixed file name cannot clash between cases.
    TempFolder folder;
    const auto file = writeWav(folder, "clip.wav", GetParam().recipe);
    std::string error;
    auto info = readWavInfo(file, error);
    // Must be fatal, since info is dereferenced right after.
    ASSERT_TRUE(info) << error;
    EXPECT_DOUBLE_EQ(info->seconds(), GetParam().seconds);
    EXPECT_EQ(info->channels, GetParam().recipe.channels);
    // Compared with the recipe itself: this reader reports the bits stored in the file, so 24-bit
    // samples stay 24, whereas readClipInfo gives 32.
    EXPECT_EQ(info->bitsPerSample, GetParam().recipe.bits);
}

// Gives the default recipe with one edit applied, so a row shows just its difference from a plain
// 16-bit mono second.
WavRecipe with(void (*edit)(WavRecipe&)) {
    WavRecipe recipe;
    edit(recipe);
    return recipe;
}

// An odd-sized chunk is padded to even length; missing the pad byte lands mid-chunk.
const std::string kOddChunk = std::string(
    "LIST\x03\x00\x00\x00"
    "abc\x00",
    12);

// Length is frames over rate whatever the sample size. For pcm24 the 6000 data bytes at 3 bytes a
// frame are 2000 frames, and 2000 / 8000 = 0.25. For stereo8 the 8000 bytes at 2 a frame are 4000
// frames, so 0.5.
INSTANTIATE_TEST_SUITE_P(Files, WavInfoGood,
                         testing::Values(GoodCase{"mono16", WavRecipe{}, 1.0},
                                         GoodCase{"stereo8", with([](WavRecipe& s) {
                                                      s.channels = 2;
                                                      s.bits = 8;
                                                      s.frames = 4000;
                                                  }),
                                                  0.5},
                                         GoodCase{"float32", with([](WavRecipe& s) {
                                                      s.tag = 3;
                                                      s.bits = 32;
                                                      s.rate = 16000;
                                                  }),
                                                  0.5},
                                         GoodCase{"pcm24", with([](WavRecipe& s) {
                                                      s.bits = 24;
                                                      s.frames = 2000;
                                                  }),
                                                  0.25},
                                         GoodCase{"extensible", with([](WavRecipe& s) {
                                                      // The outer format tag is then the extensible
                                                      // marker, and the reader must look into the
                                                      // sub-format to find PCM.
                                                      s.extensible = true;
                                                      s.channels = 2;
                                                  }),
                                                  1.0},
                                         GoodCase{"oddChunkFirst", with([](WavRecipe& s) {
                                                      // The 3-byte chunk takes 4 bytes in the file, so
                                                      // "fmt " is found only if the reader skips the pad
                                                      // byte as well.
                                                      s.chunksBefore = kOddChunk;
                                                  }),
                                                  1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::string bytes;
    const char* says;
};

class WavInfoBad : public testing::TestWithParam<BadCase> {};

TEST_P(WavInfoBad, SaysWhatIsWrongAndNamesTheFile) {
    TempFolder folder;
    const auto file = folder.write("broken.wav", GetParam().bytes);
    std::string error;
    EXPECT_FALSE(readWavInfo(file, error));
    // The path is required in the message as well as the reason, so that a bad file can be found
    // from the text alone.
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// Shortcut for rows whose broken file can be described by a recipe; the others spell out their
// bytes.
std::string wavWith(void (*edit)(WavRecipe&)) {
    return test::wavBytes(with(edit));
}

// cutShort claims 20000 data bytes where 16000 follow, and this reader refuses it, whereas
// readClipInfo measures what is there. The fmtCut bytes promise a 16-byte fmt chunk but stop after
// 2 of them.
INSTANTIATE_TEST_SUITE_P(
    Files, WavInfoBad,
    testing::Values(
        BadCase{"empty", "", "too short"},
        BadCase{"notRiff", "OggS and then some bytes", "not a WAV file"},
        BadCase{"noFmt", wavWith([](WavRecipe& s) { s.withFmt = false; }), "no fmt chunk"},
        BadCase{"noData", wavWith([](WavRecipe& s) { s.withData = false; }), "no data chunk"},
        BadCase{"emptyData", wavWith([](WavRecipe& s) { s.frames = 0; }), "no audio data"},
        BadCase{"cutShort", wavWith([](WavRecipe& s) { s.declaredDataBytes = 20000; }),
                "data chunk is cut short"},
        BadCase{"adpcm", wavWith([](WavRecipe& s) {
                    s.tag = 2;
                    s.bits = 4;
                    // Four bits in one channel would derive an alignment of 0 and so no data at
                    // all; 256 keeps the format tag as the thing to complain about.
                    s.blockAlign = 256;
                }),
                "format tag 2"},
        BadCase{"extensibleAdpcm", wavWith([](WavRecipe& s) {
                    s.extensible = true;
                    // The unsupported tag sits in the sub-format here, so the reader has to report
                    // that one and not the outer marker.
                    s.tag = 2;
                }),
                "format tag 2"},
        BadCase{"bits12", wavWith([](WavRecipe& s) {
                    s.bits = 12;
                    // 12 / 8 rounds down to 1 byte, so the alignment is set to the 2 bytes such a
                    // sample would fill.
                    s.blockAlign = 2;
                }),
                "12 bits"},
        BadCase{"float64", wavWith([](WavRecipe& s) {
                    s.tag = 3;
                    s.bits = 64;
                }),
                "64 bits"},
        BadCase{"noChannels", wavWith([](WavRecipe& s) {
                    s.channels = 0;
                    // Keeps the data chunk non-empty, so that the missing channels are the fault
                    // reported.
                    s.blockAlign = 2;
                }),
                "channel count 0"},
        BadCase{"rateZero", wavWith([](WavRecipe& s) { s.rate = 0; }), "sample rate 0"},
        BadCase{"blockAlign", wavWith([](WavRecipe& s) {
                    s.blockAlign = 3;
                    // Ten frames of 3 bytes give 30 bytes, an even size that needs no pad byte.
                    s.frames = 10;
                }),
                "block size 3"},
        BadCase{"fmtCut", std::string("RIFF\x10\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00", 22),
                "fmt chunk is cut short"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavInfo, MissingFileAndFolderAreNamed) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(readWavInfo(folder.path() / "nope.wav", error));
    // The whole text is compared here, so a change to the wording or to the path prefix breaks
    // this test.
    EXPECT_EQ(error, (folder.path() / "nope.wav").string() + ": no such file");
    // A folder exists but cannot be read as a file, so it must get a message of its own.
    EXPECT_FALSE(readWavInfo(folder.path(), error));
    EXPECT_EQ(error, folder.path().string() + ": not a regular file");
}

}  // namespace
}  // namespace host::audio
