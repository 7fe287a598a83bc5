// Runs on SDL's dummy driver (tests/support/test_main.cc sets it), which mixes in real time
// without a sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <thread>

#include "host/audio/audio_device.hpp"
#include "host/audio/clip_info.hpp"
#include "host/audio/mixer_library.hpp"
#include "host/audio/mixer_volume.hpp"
#include "host/audio/wav_files.hpp"
#include "wav_files.hpp"

namespace host_audio_test {

using namespace host;
using namespace host::audio;

namespace {

// The mixer runs on its own thread: wait for what it must do, with a limit far above need.
template <class Done>
bool eventually(Done done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tried before the clock, so one that already holds returns at once. It may
    // run many times over.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Gtest builds a new fixture object for each test, so every test opens its own device. Destroying
// audio_ closes it again, which the next SetUp needs because a second open is refused while one
// device lives.
class SdlAudioTest : public testing::Test {
  protected:
    void SetUp() override {
        audio_ = openSdlAudio(message_);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use audio_
        // without checking it.
        ASSERT_TRUE(audio_) << message_;
    }

    ClipId load(const char* name) {
        std::string error;
        const ClipId id = audio_->load(shippedSounds(), name, error);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one. After a failure the caller gets kNoClip and the
        // test goes on.
        EXPECT_NE(id, kNoClip) << error;
        return id;
    }

    std::string message_;
    std::unique_ptr<AudioDevice> audio_;
};

TEST_F(SdlAudioTest, OpensAndSaysOnWhichDriver) {
    EXPECT_TRUE(audio_->real());
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    ASSERT_NE(driver, nullptr);
    // The message is filled on success too, and must hold the driver's name in single quotes.
    EXPECT_NE(message_.find(std::string("'") + driver + "'"), std::string::npos) << message_;
}

TEST_F(SdlAudioTest, LoadsPlaysAndStopsEveryShippedSound) {
    std::set<std::string> names;
    std::vector<VoiceId> voices;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string name = entry.path().filename().string();
        names.insert(name);
        std::string error, bytes;
        const ClipId clip = audio_->load(shippedSounds(), name, error);
        ASSERT_NE(clip, kNoClip) << error;
        // Loading a name again must give back the first id, not a second copy of the clip.
        EXPECT_EQ(audio_->load(shippedSounds(), name, error), clip);
        // Resampled to the device rate, the clip keeps its length.
        auto header = readClip(shippedSounds(), name, bytes, error);
        ASSERT_TRUE(header) << error;
        // One frame at 22050 Hz lasts about 0.045 ms, so 1 ms leaves ample room for rounding to
        // whole frames.
        EXPECT_NEAR(audio_->duration(clip), header->seconds(), 1e-3);

        // Looped, so that even the shortest sound is still playing when the voices are counted
        // below. Each file takes a voice of its own, so the folder can hold at most kMaxVoices
        // sounds.
        const VoiceId voice = audio_->play(clip, true, 0.5f);
        ASSERT_TRUE(voice.valid());
        EXPECT_TRUE(audio_->playing(voice));
        voices.push_back(voice);
    }
    // The walk above would also pass on a folder without WAV files. These names prove that it met
    // the sounds the game needs.
    for (const char* expected : {"click.wav", "coin.wav", "explosion.wav", "gem.wav", "jump.wav",
                                 "music.wav", "respawn.wav"}) {
        EXPECT_EQ(names.count(expected), 1u) << expected;
    }
    EXPECT_EQ(audio_->playingCount(), static_cast<int>(voices.size()));
    // A stop must show at once: no waiting here, although the mixer runs on its own thread.
    for (VoiceId voice : voices) {
        audio_->stop(voice);
        EXPECT_FALSE(audio_->playing(voice));
        EXPECT_EQ(audio_->position(voice), 0.0);
    }
    EXPECT_EQ(audio_->playingCount(), 0);
}

TEST_F(SdlAudioTest, PositionFollowsWhatTheMixerPlayed) {
    const ClipId music = load("music.wav");
    const VoiceId voice = audio_->play(music, true, 0.2f);
    // Only real mixing moves the position, so this waits for a little over 0.1 s of sound, far
    // less than the music's length.
    EXPECT_TRUE(eventually([&] { return audio_->position(voice) > 0.1; }));
    EXPECT_LE(audio_->position(voice), audio_->duration(music));
    audio_->advance(100.0);  // the sound card's clock, not ours
    EXPECT_LT(audio_->position(voice), audio_->duration(music));
}

TEST_F(SdlAudioTest, OneShotEndsByItselfAndItsIdGoesStale) {
    const VoiceId voice = audio_->play(load("click.wav"), false, 1.0f);
    ASSERT_TRUE(audio_->playing(voice));
    EXPECT_TRUE(eventually([&] { return !audio_->playing(voice); }));
    EXPECT_EQ(audio_->playingCount(), 0);
    EXPECT_EQ(audio_->position(voice), 0.0);
    EXPECT_EQ(audio_->volume(voice), 0.0f);
    // These two calls have no check of their own: on a voice that has ended they must simply
    // return.
    audio_->stop(voice);
    audio_->setVolume(voice, 1.0f);
}

TEST_F(SdlAudioTest, LoopWrapsBackToTheStart) {
    const ClipId click = load("click.wav");
    const VoiceId voice = audio_->play(click, true, 1.0f);
    double last = 0.0;
    bool wrapped = false;
    EXPECT_TRUE(eventually([&] {
        const double now = audio_->position(voice);
        EXPECT_LT(now, audio_->duration(click));
        // Within one round the position only grows, so a drop between two polls means a restart:
        // 0.048 s followed by 0.004 s counts as a wrap.
        wrapped = now < last;
        last = now;
        return wrapped;
    }));
    EXPECT_TRUE(audio_->playing(voice));
}

TEST_F(SdlAudioTest, StaleIdsCannotReachTheVoiceThatTookTheirChannel) {
    const ClipId music = load("music.wav");
    const VoiceId old = audio_->play(music, false, 0.25f);
    audio_->stop(old);
    const VoiceId now = audio_->play(music, true, 0.75f);
    // The index must be the same for this test to mean anything: both ids name one channel, and
    // only the rest of the id tells the old voice from the new.
    ASSERT_EQ(now.index, old.index);
    ASSERT_NE(now, old);

    audio_->stop(old);
    audio_->setVolume(old, 0.0f);
    EXPECT_TRUE(audio_->playing(now));
    EXPECT_EQ(audio_->volume(now), 0.75f);
    // Ids that no play call returned: the default one, an index just past the last voice, and the
    // largest values an unsigned field can hold.
    for (VoiceId junk : {VoiceId{}, VoiceId{kMaxVoices, 1}, VoiceId{~0u, ~0u}}) {
        audio_->stop(junk);
        audio_->setVolume(junk, 1.0f);
        EXPECT_FALSE(audio_->playing(junk));
        EXPECT_EQ(audio_->position(junk), 0.0);
    }
    EXPECT_FALSE(audio_->play(kNoClip, false, 1.0f).valid());
    EXPECT_EQ(audio_->playingCount(), 1);
}

TEST_F(SdlAudioTest, AnyVolumeReachesTheMixerClamped) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const VoiceId voice = audio_->play(load("music.wav"), true, std::nanf(""));
    // A voice's index is its mixer channel.
    const int channel = static_cast<int>(voice.index);
    std::string error;
    // Asks the mixer library itself, since the device's own volume() reports what the caller gave
    // and not what the channel got.
    const MixerLibrary* mixer = mixerLibrary(error);
    ASSERT_NE(mixer, nullptr) << error;
    // A volume of -1 reads the channel's level without setting it, as in SDL_mixer. The voice was
    // started with NaN, which must arrive as 0.
    EXPECT_EQ(mixer->volume(channel, -1), 0);
    for (float v : {kInf, -kInf, -1.0f, 2.0f, 0.5f, std::nanf("")}) {
        SCOPED_TRACE(v);
        audio_->setVolume(voice, v);
        EXPECT_EQ(mixer->volume(channel, -1), mixerVolume(v));
        // NaN is unequal to itself, so EXPECT_EQ would fail on it. For the other values the device
        // hands back the unclamped number: 2.0 stays 2.0 here while the mixer holds 128.
        if (std::isnan(v)) {
            EXPECT_TRUE(std::isnan(audio_->volume(voice)));
        } else {
            EXPECT_EQ(audio_->volume(voice), v);
        }
    }
}

TEST_F(SdlAudioTest, DropsNewSoundsWhenEveryChannelIsBusy) {
    const ClipId music = load("music.wav");
    std::vector<VoiceId> voices;
    // Looping keeps every channel taken until it is stopped, so the next play has nowhere to go.
    for (uint32_t i = 0; i < kMaxVoices; ++i) voices.push_back(audio_->play(music, true, 0.0f));
    for (VoiceId v : voices) EXPECT_TRUE(audio_->playing(v));
    EXPECT_FALSE(audio_->play(music, false, 1.0f).valid());
    audio_->stop(voices[3]);
    // The new sound takes the one freed channel, which brings the count back to kMaxVoices.
    EXPECT_TRUE(audio_->play(music, false, 0.0f).valid());
    EXPECT_EQ(audio_->playingCount(), static_cast<int>(kMaxVoices));
}

TEST_F(SdlAudioTest, ChannelsWhoseSoundsEndedOnTheirOwnPlayAgain) {
    const ClipId click = load("click.wav");
    std::vector<VoiceId> voices;
    // One-shots this time, and no stop call: the channels must come free merely because the sounds
    // ran out.
    for (uint32_t i = 0; i < kMaxVoices; ++i) voices.push_back(audio_->play(click, false, 0.0f));
    for (VoiceId v : voices) ASSERT_TRUE(v.valid());
    EXPECT_TRUE(eventually([&] { return audio_->playingCount() == 0; }));
    // The mixer ended them on its own thread; every channel is free for the next sounds.
    for (uint32_t i = 0; i < kMaxVoices; ++i)
        EXPECT_TRUE(audio_->play(click, true, 0.0f).valid()) << i;
    // The channels are busy again with new voices, but the ids of the ended ones must not come
    // back to life.
    for (VoiceId old : voices) EXPECT_FALSE(audio_->playing(old));
}

TEST_F(SdlAudioTest, BadFilesAreNamedAndSamePathIsOneClip) {
    TempFolder folder;
    const auto assets = platform::folderAssets(folder.path());
    std::string error;
    EXPECT_EQ(audio_->load(*assets, "missing.wav", error), kNoClip);
    // The error must name the full path inside the folder, not just the name passed to load.
    EXPECT_NE(error.find((folder.path() / "missing.wav").string() + ": cannot be read"),
              std::string::npos)
        << error;
    const auto junk = folder.write("junk.wav", "RIFF but nothing else");
    EXPECT_EQ(audio_->load(*assets, "junk.wav", error), kNoClip);
    EXPECT_NE(error.find(junk.string() + ": not a WAV clip"), std::string::npos) << error;

    const ClipId coin = load("coin.wav");
    const auto above = platform::folderAssets(kSounds / "..");
    // The same file through another reader and another relative name must give the same id, so a
    // clip is known by the file it resolves to.
    EXPECT_EQ(audio_->load(*above, "audio/coin.wav", error), coin);
    EXPECT_NE(load("gem.wav"), coin);
}

TEST(SdlAudioOpen, OneAtATimeAndReopensAfterClose) {
    std::string message;
    auto first = openSdlAudio(message);
    ASSERT_TRUE(first) << message;
    std::string second;
    EXPECT_EQ(openSdlAudio(second), nullptr);
    EXPECT_NE(second.find("already open"), std::string::npos) << second;
    // The refused second open must leave the first device working: it can still load and play.
    EXPECT_EQ(first->play(first->load(shippedSounds(), "coin.wav", message), false, 1.0f).valid(),
              true);

    // The first device has to be closed before the next open, or that one would be refused as
    // well.
    first.reset();
    auto again = openSdlAudio(message);
    ASSERT_TRUE(again) << message;
    EXPECT_EQ(again->playingCount(), 0);
}

TEST(SdlAudioOpen, UnknownDriverFailsWithAReason) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string saved = was != nullptr ? was : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::string message;
    auto audio = openSdlAudio(message);
    // Put back before the checks, since the last open in this test and the tests after it need the
    // working driver.
    if (was != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(audio, nullptr);
    EXPECT_NE(message.find("audio: "), std::string::npos) << message;
    EXPECT_NE(message.find("no_such_driver"), std::string::npos) << message;

    // A failed open leaves nothing behind that would block the next one.
    auto ok = openSdlAudio(message);
    EXPECT_TRUE(ok) << message;
}

}  // namespace
}  // namespace host_audio_test
