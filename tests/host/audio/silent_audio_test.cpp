/*
 * Tests the audio device that makes no sound and whose clock moves only when advance() is called.
 * Positions and endings can therefore be checked against exact sums, with no waiting and no
 * threads. The fixture writes two WAV files of known length into a temporary folder and loads them
 * into a new device for each test. The tests then follow voices from play through advance to their
 * end or stop, and check that used-up ids and odd input change nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/audio/audio_device.hpp"
#include "host/audio/wav_files.hpp"

namespace host_audio_test {

using namespace host;
using namespace host::audio;

namespace {

// A one-second and a quarter-second clip, at rates that make the lengths exact.
class SilentAudioTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // The default recipe has 8000 frames at 8000 Hz, which is 1 s.
        writeWav(folder_, "second.wav", WavRecipe{});
        second_ = audio_->load(*assets_, "second.wav", error);
        WavRecipe quarter;
        quarter.rate = 16000;
        // 4000 frames at 16000 Hz last 0.25 s, and the different rate shows that a length is not
        // taken from the frame count alone.
        quarter.frames = 4000;
        writeWav(folder_, "quarter.wav", quarter);
        quarter_ = audio_->load(*assets_, "quarter.wav", error);
        ASSERT_NE(second_, kNoClip) << error;
        ASSERT_NE(quarter_, kNoClip) << error;
    }

    // Must stay ahead of assets_, whose initialiser uses the folder's path. Members are built in
    // the order they are declared and destroyed in reverse, so the folder also outlives its
    // reader.
    TempFolder folder_;
    std::unique_ptr<platform::AssetReader> assets_ = platform::folderAssets(folder_.path());
    std::unique_ptr<AudioDevice> audio_ = makeSilentAudio();
    ClipId second_ = kNoClip;
    ClipId quarter_ = kNoClip;
};

TEST_F(SilentAudioTest, IsNotReal) {
    EXPECT_FALSE(audio_->real());
}

TEST_F(SilentAudioTest, SameFileGivesSameIdHoweverSpelled) {
    std::string error;
    const auto file = folder_.path() / "second.wav";
    EXPECT_EQ(audio_->load(*assets_, "second.wav", error), second_);
    // The folder has to exist, because the system cannot resolve "sub/.." through a missing one.
    std::filesystem::create_directory(folder_.path() / "sub");
    EXPECT_EQ(audio_->load(*assets_, "./sub/../second.wav", error), second_);
    std::filesystem::create_symlink(file, folder_.path() / "link.wav");
    EXPECT_EQ(audio_->load(*assets_, "link.wav", error), second_);
    EXPECT_NE(second_, quarter_);
    EXPECT_DOUBLE_EQ(audio_->duration(second_), 1.0);
    EXPECT_DOUBLE_EQ(audio_->duration(quarter_), 0.25);
}

TEST_F(SilentAudioTest, BadFileNamesItAndIsNotKept) {
    const auto file = folder_.path() / "later.wav";
    std::string error;
    EXPECT_EQ(audio_->load(*assets_, "later.wav", error), kNoClip);
    EXPECT_NE(error.find(file.string() + ": cannot be read"), std::string::npos) << error;

    folder_.write("later.wav", "this is not a sound file");
    EXPECT_EQ(audio_->load(*assets_, "later.wav", error), kNoClip);
    EXPECT_NE(error.find(file.string() + ": not a WAV clip"), std::string::npos) << error;

    // Once fixed on disk the same path loads: the failures left nothing behind.
    writeWav(folder_, "later.wav", WavRecipe{});
    error.clear();
    const ClipId id = audio_->load(*assets_, "later.wav", error);
    EXPECT_NE(id, kNoClip) << error;
    // Both files come from the same default recipe and hold the same bytes, yet they are two
    // clips: ids follow the file, not its content.
    EXPECT_NE(id, second_);
}

TEST_F(SilentAudioTest, OneShotRunsToItsEndAndStops) {
    const VoiceId voice = audio_->play(quarter_, false, 1.0f);
    ASSERT_TRUE(voice.valid());
    EXPECT_TRUE(audio_->playing(voice));
    EXPECT_EQ(audio_->position(voice), 0.0);

    audio_->advance(0.1);
    audio_->advance(0.1);
    EXPECT_NEAR(audio_->position(voice), 0.2, 1e-12);
    EXPECT_EQ(audio_->playingCount(), 1);

    // 0.1 + 0.1 + 0.049 = 0.249 s is just short of the clip's 0.25 s, and the next 0.002 s carries
    // it past the end.
    audio_->advance(0.049);
    EXPECT_TRUE(audio_->playing(voice));
    audio_->advance(0.002);
    EXPECT_FALSE(audio_->playing(voice));
    EXPECT_EQ(audio_->position(voice), 0.0);
    EXPECT_EQ(audio_->volume(voice), 0.0f);
    EXPECT_EQ(audio_->playingCount(), 0);
}

TEST_F(SilentAudioTest, LoopWrapsAndKeepsGoing) {
    const VoiceId loop = audio_->play(quarter_, true, 1.0f);
    audio_->advance(0.3);
    // 0.3 s is one full round of 0.25 s and 0.05 s more.
    EXPECT_NEAR(audio_->position(loop), 0.05, 1e-12);
    audio_->advance(10.0);
    // 10 s is 40 whole rounds, so the position comes back to the same place. The wider tolerance
    // allows for rounding in the larger sum.
    EXPECT_NEAR(audio_->position(loop), 0.05, 1e-9);
    // Many frame-sized steps: the position stays inside the clip rather than drifting past it.
    for (int i = 0; i < 100000; ++i) audio_->advance(1.0 / 60.0);
    // The steps add up to about 1676.967 s, which is 6707 rounds and roughly 0.217 s.
    const double expected = std::fmod(0.3 + 10.0 + 100000.0 / 60.0, 0.25);
    EXPECT_NEAR(audio_->position(loop), expected, 1e-6);
    EXPECT_TRUE(audio_->playing(loop));
}

TEST_F(SilentAudioTest, IgnoresStepsThatAreNotForward) {
    const VoiceId voice = audio_->play(second_, false, 1.0f);
    audio_->advance(0.5);
    // Infinity is in the list too: taken as a real step, it would end this one-shot.
    for (double step : {-1.0, 0.0, std::nan(""), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()}) {
        audio_->advance(step);
    }
    EXPECT_TRUE(audio_->playing(voice));
    EXPECT_DOUBLE_EQ(audio_->position(voice), 0.5);
}

TEST_F(SilentAudioTest, StaleIdsCannotReachTheVoiceThatTookTheirSlot) {
    const VoiceId old = audio_->play(second_, false, 0.25f);
    audio_->stop(old);
    const VoiceId now = audio_->play(second_, true, 0.75f);
    ASSERT_EQ(now.index, old.index);  // the slot is reused...
    ASSERT_NE(now, old);              // ...under a new generation

    // The old id still points at the slot now in use, so only its generation keeps these calls
    // from silencing the new voice.
    audio_->stop(old);
    audio_->setVolume(old, 0.0f);
    EXPECT_FALSE(audio_->playing(old));
    EXPECT_TRUE(audio_->playing(now));
    EXPECT_EQ(audio_->volume(now), 0.75f);

    // VoiceId{0, 999} has an index in range but a generation this test has not reached, so
    // checking the index alone would not be enough.
    for (VoiceId junk : {VoiceId{}, VoiceId{0, 999}, VoiceId{kMaxVoices, 1}, VoiceId{~0u, ~0u}}) {
        audio_->stop(junk);
        audio_->setVolume(junk, 1.0f);
        EXPECT_FALSE(audio_->playing(junk));
        EXPECT_EQ(audio_->position(junk), 0.0);
        EXPECT_EQ(audio_->volume(junk), 0.0f);
    }
    EXPECT_EQ(audio_->playingCount(), 1);
}

TEST_F(SilentAudioTest, UnknownClipsDoNotPlay) {
    // The fixture loads two clips, and id 2 must belong to neither. The extremes of the type catch
    // a lookup that indexes without checking the range.
    for (ClipId clip : {kNoClip, ClipId{2}, std::numeric_limits<ClipId>::max(),
                        std::numeric_limits<ClipId>::min()}) {
        EXPECT_FALSE(audio_->play(clip, false, 1.0f).valid());
        EXPECT_EQ(audio_->duration(clip), 0.0);
    }
    EXPECT_EQ(audio_->playingCount(), 0);
}

TEST_F(SilentAudioTest, VolumeComesBackAsGiven) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const VoiceId voice = audio_->play(second_, true, std::nanf(""));
    // A NaN volume does not stop the voice from starting, and it is handed back as it came. It
    // needs isnan because NaN equals nothing.
    EXPECT_TRUE(std::isnan(audio_->volume(voice)));
    for (float v : {kInf, -kInf, -1.0f, 2.0f, 0.0f, 0.5f}) {
        audio_->setVolume(voice, v);
        EXPECT_EQ(audio_->volume(voice), v);
    }
    EXPECT_TRUE(audio_->playing(voice));
}

TEST_F(SilentAudioTest, DropsNewSoundsWhenEveryVoiceIsBusy) {
    std::vector<VoiceId> voices;
    for (uint32_t i = 0; i < kMaxVoices; ++i) voices.push_back(audio_->play(second_, true, 1.0f));
    for (VoiceId v : voices) EXPECT_TRUE(v.valid());
    // With no voice free the new sound is dropped, and none of the running ones gives way to it.
    EXPECT_FALSE(audio_->play(quarter_, false, 1.0f).valid());
    EXPECT_EQ(audio_->playingCount(), static_cast<int>(kMaxVoices));
    for (VoiceId v : voices) EXPECT_TRUE(audio_->playing(v));

    audio_->stop(voices[7]);
    const VoiceId freed = audio_->play(quarter_, false, 1.0f);
    EXPECT_TRUE(audio_->playing(freed));
    // The freed place is taken again, but the id that was stopped stays dead.
    EXPECT_FALSE(audio_->playing(voices[7]));
}

}  // namespace
}  // namespace host_audio_test
