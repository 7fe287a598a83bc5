/*
 * Table test for the two volume conversions. For any float, audibleVolume must give a value from 0
 * to 1 and mixerVolume a whole step from 0 to 128, with NaN of either sign counted as silence.
 */
#include "host/audio/mixer_volume.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace host_audio_test {

using namespace host;
using namespace host::audio;

namespace {

TEST(MixerVolume, ClampsEveryFloatOntoTheMixerScale) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float given;
        float audible;
        int mixer;
    };
    // The smallest denormal stays above zero as an audible volume yet falls to mixer step 0, while
    // 0.5 gives 0.5 * 128 = 64.
    const Case cases[] = {
        {std::nanf(""), 0.0f, 0},
        {-std::nanf(""), 0.0f, 0},
        {kInf, 1.0f, 128},
        {-kInf, 0.0f, 0},
        {-1.0f, 0.0f, 0},
        {-0.0f, 0.0f, 0},
        {0.0f, 0.0f, 0},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min(), 0},
        {0.5f, 0.5f, 64},
        {1.0f, 1.0f, 128},
        {2.0f, 1.0f, 128},
        {std::numeric_limits<float>::max(), 1.0f, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(audibleVolume(c.given), c.audible);
        EXPECT_EQ(mixerVolume(c.given), c.mixer);
    }
}

}  // namespace
}  // namespace host_audio_test
