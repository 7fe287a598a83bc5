/*
 * Builds small WAV files in memory from recipes and checks what the clip readers report: length,
 * channels, bits and frames for files that can play, a telling message for those that cannot. The
 * two parameterized suites send their bytes through infoOf to readClipInfo, which reads an SDL
 * stream. The later tests write files to a temporary folder and go through readClip, which finds
 * them by name in the assets. One of them holds the two readers against each other, so a change to
 * either must keep their figures and refusals equal.
 */
#include "host/audio/clip_info.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "host/audio/wav_files.hpp"

namespace host_audio_test {

using namespace host;
using namespace host::audio;

namespace {

// readClipInfo on the bytes as they are, from memory as from the app package.
std::optional<ClipInfo> infoOf(const std::string& bytes, std::string& error) {
    // The stream reads straight from the string's memory, without a copy, so it is closed before
    // the bytes can go. For zero bytes SDL gives back a null stream: that is how the "empty" case
    // reaches readClipInfo as null, and why the close is guarded.
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    auto info = readClipInfo(in, error);
    if (in) SDL_RWclose(in);
    return info;
}

struct GoodCase {
    // Becomes the last part of the test's name, so it takes only letters, digits and underscores
    // and must be unique within its suite.
    const char* name;
    WavRecipe recipe;
    // Frames divided by rate. An unedited recipe comes to 8000 frames at 8000 a second, so setting
    // only frames = 4000 gives 4000 / 8000 = 0.5 s.
    double seconds;
    int decodedBits;  // SDL widens 24-bit samples to 32
    // GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the
    // struct's raw bytes.
    friend void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }
};

class ClipInfoGood : public testing::TestWithParam<GoodCase> {};

TEST_P(ClipInfoGood, MeasuresTheLength) {
    std::string error;
    auto info = infoOf(wavBytes(GetParam().recipe), error);
    ASSERT_TRUE(info) << error;
    EXPECT_DOUBLE_EQ(info->seconds(), GetParam().seconds);
    EXPECT_EQ(info->channels, GetParam().recipe.channels);
    EXPECT_EQ(info->bitsPerSample, GetParam().decodedBits);
}

// Takes a plain function pointer, so the lambdas passed in cannot capture; kOddChunk is still
// within their reach because it stands at namespace scope. Each call edits a fresh default recipe.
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

// In dataCutShort the header declares 20000 data bytes, but 8000 frames of 2 bytes are only 16000.
// The length follows the bytes present, so 1.0 s is expected and not 1.25 s.
INSTANTIATE_TEST_SUITE_P(
    Files, ClipInfoGood,
    testing::Values(
        GoodCase{"mono16", WavRecipe{}, 1.0, 16},
        GoodCase{"stereo8", with([](WavRecipe& s) {
                     s.channels = 2;
                     s.bits = 8;
                     s.frames = 4000;
                 }),
                 0.5, 8},
        GoodCase{"float32", with([](WavRecipe& s) {
                     s.tag = 3;
                     s.bits = 32;
                     // The default 8000 frames at twice the default rate: 8000 / 16000 = 0.5 s.
                     s.rate = 16000;
                 }),
                 0.5, 32},
        GoodCase{"pcm24", with([](WavRecipe& s) {
                     s.bits = 24;
                     s.frames = 2000;
                 }),
                 0.25, 32},
        GoodCase{"extensible", with([](WavRecipe& s) {
                     s.extensible = true;
                     s.channels = 2;
                 }),
                 1.0, 16},
        GoodCase{"oddChunkFirst", with([](WavRecipe& s) { s.chunksBefore = kOddChunk; }), 1.0, 16},
        // As the mixer does, what is there plays.
        GoodCase{"dataCutShort", with([](WavRecipe& s) { s.declaredDataBytes = 20000; }), 1.0, 16}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::string bytes;
    // A piece of the message that must occur somewhere in it, so wording around it may change
    // freely.
    const char* says;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class ClipInfoBad : public testing::TestWithParam<BadCase> {};

TEST_P(ClipInfoBad, SaysWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(infoOf(GetParam().bytes, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

std::string wavWith(void (*edit)(WavRecipe&)) {
    return wavBytes(with(edit));
}

// The fmtCut bytes stop after 22: the fmt chunk declares 16 bytes and holds 2. The length is
// passed along because the zero bytes would otherwise end the string early. The expected complaint
// is about the data chunk, not the cut fmt chunk.
INSTANTIATE_TEST_SUITE_P(
    Files, ClipInfoBad,
    testing::Values(
        BadCase{"empty", "", "nothing to read"},
        BadCase{"notRiff", "OggS and then some bytes", "not a Waveform file"},
        BadCase{"noFmt", wavWith([](WavRecipe& s) { s.withFmt = false; }), "Missing fmt chunk"},
        BadCase{"noData", wavWith([](WavRecipe& s) { s.withData = false; }), "Missing data chunk"},
        BadCase{"emptyData", wavWith([](WavRecipe& s) { s.frames = 0; }), "no audio data"},
        BadCase{"adpcm", wavWith([](WavRecipe& s) {
                    s.tag = 2;
                    s.bits = 4;
                    s.blockAlign = 256;
                }),
                "MS ADPCM format header"},
        BadCase{"extensibleAdpcm", wavWith([](WavRecipe& s) {
                    s.extensible = true;
                    // The bits stay at the default 16, so the refusal names them; the plain adpcm
                    // case sets 4 bits and is refused over its format header instead.
                    s.tag = 2;
                }),
                "MS ADPCM bits per sample"},
        BadCase{"bits12", wavWith([](WavRecipe& s) {
                    s.bits = 12;
                    s.blockAlign = 2;
                }),
                "12-bit PCM format not supported"},
        BadCase{"float64", wavWith([](WavRecipe& s) {
                    s.tag = 3;
                    s.bits = 64;
                }),
                "64-bit IEEE floating-point format not supported"},
        BadCase{"noChannels", wavWith([](WavRecipe& s) {
                    s.channels = 0;
                    s.blockAlign = 2;
                }),
                "Invalid number of channels"},
        BadCase{"nineChannels", wavWith([](WavRecipe& s) { s.channels = 9; }),
                "the mixer cannot convert it"},
        BadCase{"rateZero", wavWith([](WavRecipe& s) { s.rate = 0; }), "Invalid sample rate"},
        BadCase{"blockAlign", wavWith([](WavRecipe& s) {
                    // A 16-bit mono frame takes 2 bytes, so a block of 3 does not match it.
                    s.blockAlign = 3;
                    s.frames = 10;
                }),
                "Unsupported block alignment"},
        BadCase{"fmtCut", std::string("RIFF\x10\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00", 22),
                "Missing data chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

// readClip measures the plain files itself, without SDL; whatever it is given, it must agree with
// SDL's reading: the same figures, or a refusal both ways.
TEST(ClipInfo, FromTheAssetsEveryFileReadsAsSdlReadsIt) {
    TempFolder folder;
    // No expected figures stand here, since SDL's reading of the same bytes supplies them. In
    // dataLonger the header declares 100 of the 16000 bytes present; halfFrameAtEnd keeps the 44
    // header bytes and 3 more, one short of a 4-byte stereo frame.
    const std::pair<const char*, std::string> made[] = {
        {"mono16", wavWith([](WavRecipe&) {})},
        {"stereo8", wavWith([](WavRecipe& s) {
             s.channels = 2;
             s.bits = 8;
             s.frames = 4001;
         })},
        {"eightChannels", wavWith([](WavRecipe& s) { s.channels = 8; })},
        {"nineChannels", wavWith([](WavRecipe& s) { s.channels = 9; })},
        {"oneFrame", wavWith([](WavRecipe& s) { s.frames = 1; })},
        {"noFrames", wavWith([](WavRecipe& s) { s.frames = 0; })},
        {"rateZero", wavWith([](WavRecipe& s) { s.rate = 0; })},
        {"rateHigh", wavWith([](WavRecipe& s) { s.rate = 384000; })},
        {"blockAlign", wavWith([](WavRecipe& s) {
             s.blockAlign = 3;
             s.frames = 10;
         })},
        {"dataCutShort", wavWith([](WavRecipe& s) { s.declaredDataBytes = 20000; })},
        {"dataLonger", wavWith([](WavRecipe& s) { s.declaredDataBytes = 100; })},
        {"float32", wavWith([](WavRecipe& s) {
             s.tag = 3;
             s.bits = 32;
         })},
        {"extensible", wavWith([](WavRecipe& s) { s.extensible = true; })},
        {"chunkFirst", wavWith([](WavRecipe& s) { s.chunksBefore = kOddChunk; })},
        {"trailingByte", wavWith([](WavRecipe&) {}) + '\0'},
        {"halfFrameAtEnd", wavWith([](WavRecipe& s) { s.channels = 2; }).substr(0, 44 + 3)},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [name, bytes] : made) files.emplace_back(name, bytes);
    std::vector<std::string> shipped;
    std::string error;
    ASSERT_TRUE(shippedSounds().list("", ".wav", shipped, error)) << error;
    // With an empty list the loop below would pass without comparing one shipped sound.
    ASSERT_FALSE(shipped.empty());
    for (const std::string& name : shipped) {
        std::string bytes;
        ASSERT_TRUE(shippedSounds().read(name, bytes, error)) << error;
        files.emplace_back(name, bytes);
    }
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        folder.write(name + ".wav", bytes);
        std::string sdlError, readError, read;
        const std::optional<ClipInfo> bySdl = infoOf(bytes, sdlError);
        const auto assets = platform::folderAssets(folder.path());
        const std::optional<ClipInfo> got = readClip(*assets, name + ".wav", read, readError);
        // Only the fact of a refusal has to match; the two messages are printed but may differ. A
        // mismatch ends the whole test, because the optionals are dereferenced below, so the files
        // after it go unchecked.
        ASSERT_EQ(got.has_value(), bySdl.has_value()) << readError << " / " << sdlError;
        if (!got) continue;
        EXPECT_EQ(got->sampleRate, bySdl->sampleRate);
        EXPECT_EQ(got->channels, bySdl->channels);
        EXPECT_EQ(got->bitsPerSample, bySdl->bitsPerSample);
        EXPECT_EQ(got->frames, bySdl->frames);
    }
}

TEST(ClipInfo, FromTheAssetsAnEmptyOrMissingFileIsNamed) {
    TempFolder folder;
    folder.write("empty.wav", "");
    const auto assets = platform::folderAssets(folder.path());
    std::string bytes, error;
    EXPECT_FALSE(readClip(*assets, "empty.wav", bytes, error));
    // The whole message is pinned here, path included; for the missing file below only a part is,
    // which leaves room for a reason after it.
    EXPECT_EQ(error, (folder.path() / "empty.wav").string() + ": is empty");
    EXPECT_FALSE(readClip(*assets, "nope.wav", bytes, error));
    EXPECT_NE(error.find((folder.path() / "nope.wav").string() + ": cannot be read"),
              std::string::npos)
        << error;
    EXPECT_FALSE(readClipInfo(nullptr, error));
}

}  // namespace
}  // namespace host_audio_test
