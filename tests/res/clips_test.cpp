// The clips built into the program, checked where the program finds them: by name and type
// through the resource calls. The chart's 49, then the natural-voicing clips after them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/resource.h"
#include "platform/wave_image.h"
#include "reading/natural_clips.h"
#include "sound/kana_sound.h"

namespace {

constexpr int kKanaClips = 48;  // clips 0 to 47; clip 48 is the question sound
constexpr int kQuestionClip = 48;

struct Clip {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
};

std::string ClipName(int k) {
    char name[256];
    FormatClipName(name, sizeof name, k);
    return name;
}

Clip BuiltInClip(const char* name) {
    HRSRC res = FindResourceA(nullptr, name, "WAVE");
    if (!res) return {};
    const void* p = LockResource(LoadResource(nullptr, res));
    return {static_cast<const std::uint8_t*>(p), SizeofResource(nullptr, res)};
}

Clip BuiltInClip(int k) { return BuiltInClip(ClipName(k).c_str()); }

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// The samples of a clip as fractions of full scale, with its sample rate.
struct Samples {
    std::vector<double> values;
    int rate = 0;
    double Seconds() const { return double(values.size()) / rate; }
    std::size_t Count(double ms) const { return std::size_t(ms * rate / 1000); }
};

Samples Decode(int k) {
    const Clip clip = BuiltInClip(k);
    const auto view = ParseWaveImage(clip.bytes, clip.size);
    if (!view) return {};
    Samples s;
    s.rate = view->format.samplesPerSec;
    if (view->format.bitsPerSample == 8) {
        for (std::size_t i = 0; i < view->size; ++i)
            s.values.push_back((view->data[i] - 128) / 128.0);
    } else {
        for (std::size_t i = 0; i + 1 < view->size; i += 2)
            s.values.push_back(std::int16_t(Le16(view->data + i)) / 32768.0);
    }
    return s;
}

double PeakOf(const std::vector<double>& v, std::size_t from, std::size_t to) {
    double peak = 0;
    for (std::size_t i = from; i < to && i < v.size(); ++i) peak = std::max(peak, std::abs(v[i]));
    return peak;
}

double RmsDb(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x * x;
    return 10 * std::log10(sum / double(v.size()));
}

double MedianKanaRmsDb() {
    static const double median = [] {
        std::vector<double> levels;
        for (int k = 0; k < kKanaClips; ++k) {
            const Samples s = Decode(k);
            if (!s.values.empty()) levels.push_back(RmsDb(s.values));
        }
        if (levels.empty()) return 0.0;
        std::sort(levels.begin(), levels.end());
        const std::size_t n = levels.size();
        return n % 2 ? levels[n / 2] : (levels[n / 2 - 1] + levels[n / 2]) / 2;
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
    auto same = [](int a, int b) {
        const Clip x = BuiltInClip(a), y = BuiltInClip(b);
        return x.bytes && y.bytes && x.size == y.size && std::memcmp(x.bytes, y.bytes, x.size) == 0;
    };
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

// "RIFF", "WAVE", a 16-byte "fmt " chunk and a "data" chunk, nothing else; a data chunk of odd
// length is followed by one zero pad byte that the RIFF size counts.
TEST_P(ClipTest, HasExactlyAFmtAndADataChunkOfItsFormat) {
    const int k = GetParam();
    const Clip clip = BuiltInClip(k);
    ASSERT_NE(clip.bytes, nullptr);
    ASSERT_GE(clip.size, 44u);
    const std::uint8_t* p = clip.bytes;
    const unsigned bits = k == kQuestionClip ? 16 : 8;  // natural clips are as the kana
    const std::uint32_t rate = k == kQuestionClip ? 22050 : 11025;

    EXPECT_TRUE(Tag(p, "RIFF"));
    EXPECT_EQ(Le32(p + 4) + 8u, clip.size);
    EXPECT_TRUE(Tag(p + 8, "WAVE"));
    EXPECT_TRUE(Tag(p + 12, "fmt "));
    EXPECT_EQ(Le32(p + 16), 16u);
    EXPECT_EQ(Le16(p + 20), 1u) << "PCM";
    EXPECT_EQ(Le16(p + 22), 1u) << "mono";
    EXPECT_EQ(Le32(p + 24), rate);
    EXPECT_EQ(Le32(p + 28), rate * bits / 8) << "bytes per second";
    EXPECT_EQ(Le16(p + 32), bits / 8) << "block align";
    EXPECT_EQ(Le16(p + 34), bits);
    EXPECT_TRUE(Tag(p + 36, "data"));
    const std::size_t data = Le32(p + 40);
    EXPECT_EQ(data % (bits / 8), 0u);
    ASSERT_EQ(44 + data + data % 2, clip.size) << "the data chunk is the last, padded to even";
    if (data % 2) {
        EXPECT_EQ(p[44 + data], 0u) << "pad byte";
    }

    const auto view = ParseWaveImage(clip.bytes, clip.size);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->data, p + 44);
    EXPECT_EQ(view->size, data);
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
    const Samples s = Decode(GetParam());
    ASSERT_FALSE(s.values.empty());
    const std::vector<double>& v = s.values;
    EXPECT_GE(s.Seconds(), 0.12);
    EXPECT_LE(s.Seconds(), 0.5);

    const auto first =
        std::find_if(v.begin(), v.end(), [](double x) { return std::abs(x) >= 4 / 128.0; });
    ASSERT_NE(first, v.end());
    EXPECT_LE(first - v.begin(), std::ptrdiff_t(s.Count(20))) << "the voice starts late";

    const double peak = PeakOf(v, 0, v.size());
    const std::size_t edge = s.Count(2);
    EXPECT_LE(PeakOf(v, 0, edge), peak / 2) << "no fade in";
    EXPECT_LE(PeakOf(v, v.size() - edge, v.size()), peak / 2) << "no fade out";

    EXPECT_NEAR(RmsDb(v), MedianKanaRmsDb(), 3.0);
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
    auto same = [](int a, int b) {
        const Clip x = BuiltInClip(a), y = BuiltInClip(b);
        return x.bytes && y.bytes && x.size == y.size && std::memcmp(x.bytes, y.bytes, x.size) == 0;
    };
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
