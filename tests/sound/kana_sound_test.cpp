/*
 * Checks which built-in clip PlayKanaSound hands to the wave output for a clip number and a chosen
 * voice. The expected samples come straight from the program's resources through ParseWaveImage,
 * and the mock output is then told to expect exactly that format, pointer and size, so a copy of
 * the samples would fail just as a wrong clip would. The chosen voice is state that outlives a
 * test, so the voice tests put it back when they finish. Numbers beyond either end of the bank
 * must lead to Stop.
 */
#include "sound/kana_sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/resource.h"
#include "platform/wave_image.h"
#include "sound/kana_voice.h"
#include "tests/platform/fake_wave_output.h"

namespace {

using testing::Return;

// The samples of a built-in clip as the resource lookup finds them.
WaveView ClipSamples(const char* name) {
    // A null module means the running executable, so the clips have to be linked into the test
    // program itself. LockResource gives a pointer into the loaded module, which is why nothing
    // here is freed.
    HRSRC res = FindResourceA(nullptr, name, "WAVE");
    EXPECT_NE(res, nullptr) << name;
    const void* image = LockResource(LoadResource(nullptr, res));
    const std::optional<WaveView> view = ParseWaveImage(image, SizeofResource(nullptr, res));
    EXPECT_TRUE(view.has_value()) << name;
    // A function that returns a value can't use the fatal ASSERT macros, so a failed lookup is
    // recorded and an empty view goes back to the caller.
    return view.value_or(WaveView{});
}

// Clip numbers count from 0 and resource names from 1, so k = 47 goes with IDR_WAVE48.
struct ClipCase {
    int k;
    const char* resource;
    WaveFormat format;
};

class PlayKanaSoundTest : public WaveOutputFixture, public testing::WithParamInterface<ClipCase> {};

TEST_P(PlayKanaSoundTest, HandsOverTheClipsSamplesWhereTheyLie) {
    const ClipCase& c = GetParam();
    const WaveView clip = ClipSamples(c.resource);
    ASSERT_NE(clip.data, nullptr);
    EXPECT_EQ(clip.format, c.format);
    // The expectation has to stand before the call, and WillOnce also fails the test if the clip
    // is handed over twice.
    EXPECT_CALL(output_, Play(clip.format, clip.data, clip.size)).WillOnce(Return(true));
    EXPECT_EQ(PlayKanaSound(c.k), TRUE);
}

// Clips 0 and 135 are the two ends of the bank. Clips 47 to 49 surround the one listed clip whose
// format differs, so a number that is off by one there shows up in the format too.
INSTANTIATE_TEST_SUITE_P(Clips, PlayKanaSoundTest,
                         testing::Values(ClipCase{0, "IDR_WAVE01", {1, 11025, 8}},
                                         ClipCase{47, "IDR_WAVE48", {1, 11025, 8}},
                                         ClipCase{48, "IDR_WAVE49", {1, 22050, 16}},
                                         ClipCase{49, "IDR_WAVE50", {1, 11025, 8}},
                                         ClipCase{135, "IDR_WAVE136", {1, 11025, 8}}),
                         [](const testing::TestParamInfo<ClipCase>& info) {
                             return "Clip" + std::to_string(info.param.k);
                         });

struct VoiceCase {
    KanaVoice voice;
    const char* type;
    WaveFormat kana;  // the format of its kana clips
    UINT interval;    // its reading period for a normal one of 100 ms
};

class KanaVoiceTest : public WaveOutputFixture, public testing::WithParamInterface<VoiceCase> {
protected:
    void TearDown() override {
        // Without this the last voice tested would stay chosen, and a later test in the same
        // process that expects clips of type "WAVE" would get another voice's.
        SetKanaVoice({});
        WaveOutputFixture::TearDown();
    }
};

// The chosen voice's clip, and only that, is what PlayKanaSound hands over.
TEST_P(KanaVoiceTest, PlayKanaSoundPlaysTheChosenVoicesClip) {
    const VoiceCase& c = GetParam();
    SetKanaVoice(c.voice);
    EXPECT_EQ(CurrentKanaVoice(), c.voice);
    EXPECT_STREQ(KanaVoiceResourceType(c.voice), c.type);
    EXPECT_EQ(KanaVoiceInterval(100, c.voice), c.interval);
    // Clip 48 has the same format in each of the four voices, while the other three numbers follow
    // the voice's own format.
    for (const int k : {0, 11, 48, 50}) {
        char name[16];
        FormatClipName(name, sizeof name, k);
        HRSRC res = FindResourceA(nullptr, name, c.type);
        ASSERT_NE(res, nullptr) << name;
        const std::optional<WaveView> clip =
            ParseWaveImage(LockResource(LoadResource(nullptr, res)), SizeofResource(nullptr, res));
        ASSERT_TRUE(clip.has_value());
        EXPECT_EQ(clip->format, (k == 48 ? WaveFormat{1, 22050, 16} : c.kana)) << name;
        EXPECT_CALL(output_, Play(clip->format, clip->data, clip->size)).WillOnce(Return(true));
        EXPECT_EQ(PlayKanaSound(k), TRUE);
        // Settles this clip's expectation before the next one is set, so a missing call is
        // reported in its own turn of the loop.
        testing::Mock::VerifyAndClearExpectations(&output_);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Voices, KanaVoiceTest,
    testing::Values(VoiceCase{{false, false}, "WAVE", {1, 11025, 8}, 100},
                    VoiceCase{{true, false}, "WAVE_CLEAR", {1, 22050, 16}, 100},
                    VoiceCase{{false, true}, "WAVE_SLOW", {1, 11025, 8}, 135},
                    VoiceCase{{true, true}, "WAVE_CLEAR_SLOW", {1, 22050, 16}, 135}),
    [](const testing::TestParamInfo<VoiceCase>& info) {
        return std::string(KanaVoiceResourceType(info.param.voice));
    });

using PlayKanaSoundOutsideTheBankTest = WaveOutputFixture;

// The bank ends after the natural-voicing clips, IDR_WAVE136 (clip 135).
TEST_F(PlayKanaSoundOutsideTheBankTest, StopsAndPlaysNothing) {
    // One Stop for each call: 136 is one past the last clip and -1 one before the first.
    EXPECT_CALL(output_, Stop()).Times(2);
    PlayKanaSound(136);
    PlayKanaSound(-1);
}

using PlayKanaSoundSequenceTest = WaveOutputFixture;

TEST_F(PlayKanaSoundSequenceTest, TwoCallsReachTheOutputInOrder) {
    const WaveView ka = ClipSamples("IDR_WAVE06");
    const WaveView tsu = ClipSamples("IDR_WAVE18");
    // Expectations made while this object lives must be met in the order they are written, so it
    // has to come before them.
    testing::InSequence order;
    EXPECT_CALL(output_, Play(ka.format, ka.data, ka.size)).WillOnce(Return(true));
    EXPECT_CALL(output_, Play(tsu.format, tsu.data, tsu.size)).WillOnce(Return(true));
    PlayKanaSound(5);
    PlayKanaSound(17);
}

// The number in the name is k + 1, padded to at least two digits: 0 gives 01, 48 gives 49, and 99
// gives 100 with its third digit kept.
TEST(FormatClipNameTest, TwoDigitsFromOne) {
    char name[256];
    FormatClipName(name, sizeof name, 0);
    EXPECT_STREQ(name, "IDR_WAVE01");
    FormatClipName(name, sizeof name, 48);
    EXPECT_STREQ(name, "IDR_WAVE49");
    FormatClipName(name, sizeof name, 99);
    EXPECT_STREQ(name, "IDR_WAVE100");
}

}  // namespace
