/*
 * Checks how sndPlaySoundA hands a WAVE image in memory to the current output and turns the
 * outcome into TRUE or FALSE. The fixture's mock output_ receives the calls, so the tests see the
 * exact format, address and size without any sound being made. The last test covers swapping the
 * output itself.
 */
#include "platform/wave_playback.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/fake_wave_output.h"
#include "tests/platform/wave_builder.h"

namespace {

using namespace wave_builder;
using testing::_;
using testing::Return;

LPCSTR AsSound(const Bytes& image) { return reinterpret_cast<LPCSTR>(image.data()); }

using SndPlaySoundTest = WaveOutputFixture;

TEST_F(SndPlaySoundTest, ValidImageIsPlayedInPlaceWithItsFormat) {
    const Bytes samples8 = Ramp(8, 9);
    const Bytes image8 = PcmImage(1, 11025, 8, samples8);
    const Bytes image16 = PcmImage(1, 22050, 16, Ramp(16, 4));
    testing::InSequence order;
    // Nine 8-bit samples are followed by a pad byte, yet the size stays 9. The address, 44 bytes
    // into the caller's own image, shows that no copy is played.
    EXPECT_CALL(output_, Play(WaveFormat{1, 11025, 8}, image8.data() + 44, 9))
        .WillOnce(Return(true));
    EXPECT_CALL(output_, Play(WaveFormat{1, 22050, 16}, image16.data() + 44, 8))
        .WillOnce(Return(true));
    EXPECT_EQ(sndPlaySoundA(AsSound(image8), SND_MEMORY), TRUE);
    EXPECT_EQ(sndPlaySoundA(AsSound(image16), SND_MEMORY | SND_SYNC), TRUE);
}

TEST_F(SndPlaySoundTest, OutputFailureIsReported) {
    const Bytes image = PcmImage(1, 11025, 8, Ramp(8, 4));
    EXPECT_CALL(output_, Play(_, _, _)).WillOnce(Return(false));
    EXPECT_EQ(sndPlaySoundA(AsSound(image), SND_MEMORY), FALSE);
}

TEST_F(SndPlaySoundTest, NullImageStopsAndPlaysNothing) {
    // A null image asks for silence, so the call reports TRUE although nothing is played.
    EXPECT_CALL(output_, Stop());
    EXPECT_EQ(sndPlaySoundA(nullptr, SND_MEMORY), TRUE);
}

TEST_F(SndPlaySoundTest, MalformedImagesReachNothing) {
    const Bytes fmt = FmtBody(1, 1, 11025, 8);
    const std::vector<Bytes> bad = {
        Riff({{"fmt ", FmtBody(3, 1, 11025, 32)}, {"data", Ramp(8, 8)}}),  // not PCM
        Riff({{"fmt ", fmt}, {"data", Ramp(8, 4), 4000}}),                 // chunk past the end
        Riff({{"data", Ramp(8, 4)}, {"fmt ", fmt}}),                       // samples first
        Riff({{"fmt ", fmt}}),                                             // no samples
        Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'},         // nothing after
        Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1},                 // not RIFF
    };
    for (const Bytes& image : bad) EXPECT_EQ(sndPlaySoundA(AsSound(image), SND_MEMORY), FALSE);
    // The StrictMock fails the test on any call.
}

TEST_F(SndPlaySoundTest, OnlyMemoryImagesAreOffered) {
    const Bytes image = PcmImage(1, 11025, 8, Ramp(8, 4));
    // The image itself is valid, which leaves the absent SND_MEMORY flag as the reason for FALSE.
    EXPECT_EQ(sndPlaySoundA(AsSound(image), SND_SYNC), FALSE);
}

TEST(SetWaveOutputTest, ReturnsTheOutputItReplaces) {
    MockWaveOutput first;
    MockWaveOutput second;
    WaveOutput* original = SetWaveOutput(&first);
    EXPECT_EQ(CurrentWaveOutput(), &first);
    EXPECT_EQ(SetWaveOutput(&second), &first);
    EXPECT_EQ(CurrentWaveOutput(), &second);
    // Puts the earlier output back, since both mocks are locals and must not stay installed once
    // they are destroyed.
    EXPECT_EQ(SetWaveOutput(original), &second);
}

}  // namespace
