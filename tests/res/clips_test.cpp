// The clips built into the program, checked where the program finds them: by name and type
// through the resource calls. The chart's 49, then the natural-voicing clips after them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "reading/natural_clips.h"
#include "tests/res/built_in_clips.h"

namespace {

using namespace built_in_clips;

constexpr int kKanaClips = 48;  // clips 0 to 47; clip 48 is the question sound
constexpr int kQuestionClip = 48;

double MedianKanaRmsDb() {
    static const double median = [] {
        std::vector<double> levels;
        for (int k = 0; k < kKanaClips; ++k) {
            const Samples s = Decode(k);
            if (!s.values.empty()) levels.push_back(RmsDb(s.values));
        }
        return Median(levels);
    }();
    return median;
}

TEST(BuiltInClips, FortyNineAreFoundByNameAndTypeAndNoMore) {
    for (int k = 0; k <= kQuestionClip; ++k) {
        const Clip clip = BuiltInClip(k);
        EXPECT_NE(clip.bytes, nullptr) << ClipName(k);
        EXPECT_GT(clip.size, 44u) << ClipName(k);
    }
    // After the 49 come the natural-voicing clips and nothing else.
    for (int k = NATURAL_CLIP_FIRST; k < NATURAL_CLIP_END; ++k)
        EXPECT_NE(BuiltInClip(k).bytes, nullptr) << ClipName(k);
    EXPECT_EQ(BuiltInClip(NATURAL_CLIP_END).bytes, nullptr);
    EXPECT_EQ(BuiltInClip("IDR_WAVE137").bytes, nullptr);
    EXPECT_EQ(BuiltInClip("IDR_WAVE00").bytes, nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "IDR_WAVE01", "WAV"), nullptr);
}

TEST(BuiltInClips, YaColumnIAndEAreTheVowelRecordingsAndTheRestDiffer) {
    auto same = [](int a, int b) { return SameBytes(BuiltInClip(a), BuiltInClip(b)); };
    EXPECT_TRUE(same(36, 1));
    EXPECT_TRUE(same(38, 3));
    // 47 distinct recordings: no other two clips are alike.
    for (int a = 0; a <= kQuestionClip; ++a)
        for (int b = a + 1; b <= kQuestionClip; ++b)
            if (!((a == 1 && b == 36) || (a == 3 && b == 38))) {
                EXPECT_FALSE(same(a, b)) << ClipName(a) << " and " << ClipName(b);
            }
}

class ClipTest : public testing::TestWithParam<int> {};

// "RIFF", "WAVE", a 16-byte "fmt " chunk and a "data" chunk, nothing else.
TEST_P(ClipTest, HasExactlyAFmtAndADataChunkOfItsFormat) {
    const int k = GetParam();
    const unsigned bits = k == kQuestionClip ? 16 : 8;  // natural clips are as the kana
    const std::uint32_t rate = k == kQuestionClip ? 22050 : 11025;
    ExpectFmtAndDataOnly(BuiltInClip(k), bits, rate);
}

INSTANTIATE_TEST_SUITE_P(AllClips, ClipTest, testing::Range(0, kQuestionClip + 1),
                         [](const auto& info) { return ClipName(info.param); });
INSTANTIATE_TEST_SUITE_P(NaturalClips, ClipTest,
                         testing::Range(NATURAL_CLIP_FIRST, NATURAL_CLIP_END),
                         [](const auto& info) { return ClipName(info.param); });

class KanaClipTest : public testing::TestWithParam<int> {};

// A learner clicks a kana and hears it at once, for long enough, without a click at either
// end, and about as loud as every other kana.
TEST_P(KanaClipTest, StartsAtOnceFadesAndIsAsLoudAsTheOthers) {
    ExpectKanaClipRules(Decode(GetParam()), 0.12, 0.5, MedianKanaRmsDb());
}

INSTANTIATE_TEST_SUITE_P(KanaClips, KanaClipTest, testing::Range(0, kKanaClips),
                         [](const auto& info) { return ClipName(info.param); });
// Every natural clip but the pause, held to the chart kana's rules and their median loudness.
INSTANTIATE_TEST_SUITE_P(NaturalClips, KanaClipTest,
                         testing::Range(SOUND_PAUSE + 1, NATURAL_CLIP_END),
                         [](const auto& info) { return ClipName(info.param); });

// The pause of small tsu: silence, about as long as the shortest kana clips.
TEST(PauseClip, IsSilentAndAsLongAsAShortKana) {
    const Samples s = Decode(SOUND_PAUSE);
    ASSERT_FALSE(s.values.empty());
    EXPECT_EQ(PeakOf(s.values, 0, s.values.size()), 0.0);
    EXPECT_GE(s.Seconds(), 0.12);
    EXPECT_LE(s.Seconds(), 0.2);
}

// The natural clips are recordings of their own, apart from the ones the table says repeat
// another (ぢ, づ and the ヴ sounds), which are byte copies of it; none repeats a chart clip.
TEST(NaturalClips, RepeatOnlyWhatTheTableSays) {
    auto same = [](int a, int b) { return SameBytes(BuiltInClip(a), BuiltInClip(b)); };
    for (const NATURAL_CLIP& c : g_naturalClips) {
        for (int other = 0; other < NATURAL_CLIP_END; ++other) {
            if (other == c.clip) continue;
            const NATURAL_CLIP* o =
                other >= NATURAL_CLIP_FIRST ? &g_naturalClips[other - NATURAL_CLIP_FIRST] : nullptr;
            const bool copies = c.copyOf == other || (o && o->copyOf == c.clip) ||
                                (o && c.copyOf >= 0 && o->copyOf == c.copyOf);
            EXPECT_EQ(same(c.clip, other), copies)
                << ClipName(c.clip) << " and " << ClipName(other);
        }
    }
}

TEST(QuestionClip, IsShortFadedAndNoLouderThanTheVoice) {
    const Samples s = Decode(kQuestionClip);
    ASSERT_FALSE(s.values.empty());
    const std::vector<double>& v = s.values;
    EXPECT_GE(s.Seconds(), 0.08);
    EXPECT_LE(s.Seconds(), 0.3);
    const double peak = PeakOf(v, 0, v.size());
    const std::size_t edge = s.Count(2);
    EXPECT_LE(PeakOf(v, 0, edge), peak / 2);
    EXPECT_LE(PeakOf(v, v.size() - edge, v.size()), peak / 2);
    EXPECT_LE(RmsDb(v), MedianKanaRmsDb());
}

}  // namespace
