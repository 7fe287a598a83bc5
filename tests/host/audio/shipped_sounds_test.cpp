// The committed sound files, as tools/gen_sounds.cpp writes them.
#include <gtest/gtest.h>

#include "host/audio/clip_info.hpp"
#include "wav_files.hpp"

namespace host_audio_test {

using namespace host;
using namespace host::audio;

namespace {

TEST(ShippedSounds, AreSmallMonoClipsOfTheRightLength) {
    struct Sound {
        const char* name;
        double minSeconds;
        double maxSeconds;
    };
    const Sound sounds[] = {
        {"click.wav", 0.01, 0.15}, {"coin.wav", 0.1, 0.6},    {"gem.wav", 0.3, 2.0},
        {"jump.wav", 0.1, 0.8},    {"respawn.wav", 0.3, 2.0}, {"explosion.wav", 0.5, 3.0},
        {"music.wav", 8.0, 16.0},
    };
    for (const Sound& s : sounds) {
        SCOPED_TRACE(s.name);
        // The path is needed only for the size on disk; the header is read through the asset
        // reader.
        const auto file = kSounds / s.name;
        std::string error, bytes;
        auto info = readClip(shippedSounds(), s.name, bytes, error);
        // Stops the whole table at the first unreadable file, because the checks below dereference
        // info.
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->sampleRate, 22050);
        EXPECT_EQ(info->bitsPerSample, 16);
        EXPECT_GE(info->seconds(), s.minSeconds);
        EXPECT_LE(info->seconds(), s.maxSeconds);
        // Mono 16-bit sound at 22050 Hz takes 44100 bytes a second, so even the 16 s allowed for
        // the music is 705600 bytes of samples, below the limit of 819200.
        EXPECT_LT(std::filesystem::file_size(file), 800u * 1024u);
    }
}

}  // namespace
}  // namespace host_audio_test
