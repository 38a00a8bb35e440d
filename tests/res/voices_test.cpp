// The voices other than the default one, checked as the program finds them (sound/kana_voice.h):
// the clear voice's full-bandwidth clips, and the slow voices spoken slower at the same pitch.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "reading/natural_clips.h"
#include "sound/kana_voice.h"
#include "tests/res/built_in_clips.h"

namespace {

using namespace built_in_clips;

constexpr int kQuestionClip = 48;
constexpr int kSi = 11, kTi = 16, kTu = 17;  // し, ち, つ

bool Spoken(int k) { return k != kQuestionClip && k != SOUND_PAUSE; }

// The share of the samples' energy above hz, from their spectrum (zero-padded to a power of two).
double EnergyShareAbove(const Samples& s, double hz) {
    std::size_t n = 1;
    while (n < s.values.size()) n *= 2;
    std::vector<std::complex<double>> x(n);
    for (std::size_t i = 0; i < s.values.size(); ++i) x[i] = s.values[i];
    // Iterative radix-2 FFT.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len *= 2) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    double total = 0, high = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double e = std::norm(x[k]);
        total += e;
        if (double(std::min(k, n - k)) * s.rate / double(n) > hz) high += e;
    }
    return total > 0 ? high / total : 0.0;
}

// The median pitch of the voiced part, by autocorrelation: in 30 ms frames every 5 ms that are
// within 10 dB of the clip's loudness, the shortest lag between 70 and 500 Hz whose normalised
// autocorrelation comes within 10% of the best (so that a multiple of the period is not taken),
// refined between its neighbours. 0 when no frame is voiced.
double MedianPitchHz(const Samples& s) {
    const std::vector<double>& v = s.values;
    const std::size_t width = s.Count(30), hop = s.Count(5);
    const std::size_t minLag = std::size_t(s.rate / 500), maxLag = std::size_t(s.rate / 70);
    const double floorDb = RmsDb(v) - 10;
    std::vector<double> pitches;
    for (std::size_t at = 0; at + width + maxLag + 1 < v.size(); at += hop) {
        const std::vector<double> frame(v.begin() + std::ptrdiff_t(at),
                                        v.begin() + std::ptrdiff_t(at + width));
        if (RmsDb(frame) < floorDb) continue;
        std::vector<double> r(maxLag + 2, 0.0);
        for (std::size_t lag = minLag - 1; lag <= maxLag + 1; ++lag) {
            double xy = 0, xx = 0, yy = 0;
            for (std::size_t i = at; i < at + width; ++i) {
                xy += v[i] * v[i + lag];
                xx += v[i] * v[i];
                yy += v[i + lag] * v[i + lag];
            }
            r[lag] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
        }
        double best = 0;
        for (std::size_t lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[lag]);
        if (best < 0.6) continue;  // not voiced
        for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
            if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
                const double d = a - 2 * b + c;
                const double shift = d < 0 ? 0.5 * (a - c) / d : 0.0;
                pitches.push_back(s.rate / (double(lag) + shift));
                break;
            }
        }
    }
    return Median(pitches);
}

Samples Tone(int rate, double seconds, double hz, bool sawtooth) {
    Samples s;
    s.rate = rate;
    for (int i = 0; i < int(seconds * rate); ++i) {
        const double phase = hz * i / rate;
        s.values.push_back(sawtooth ? 0.5 * (phase - std::floor(phase)) - 0.25
                                    : 0.5 * std::sin(2 * std::numbers::pi * phase));
    }
    return s;
}

// The measures themselves, on signals whose answer is known.
TEST(ClipMeasures, EnergyAboveAFrequencyAndPitchOfKnownSignals) {
    EXPECT_GT(EnergyShareAbove(Tone(22050, 0.2, 7000, false), 5500), 0.99);
    EXPECT_LT(EnergyShareAbove(Tone(22050, 0.2, 1000, false), 5500), 0.01);
    EXPECT_NEAR(MedianPitchHz(Tone(11025, 0.3, 220, true)), 220, 2.2);
    EXPECT_NEAR(MedianPitchHz(Tone(22050, 0.3, 310, true)), 310, 3.1);
    Samples silence = Tone(22050, 0.3, 0, false);
    EXPECT_EQ(MedianPitchHz(silence), 0.0);
}

struct VoiceCase {
    KanaVoice voice;
    unsigned bits;
    std::uint32_t rate;
    const char* name;
};

const VoiceCase kVoices[] = {
    {{true, false}, 16, 22050, "Clear"},
    {{false, true}, 8, 11025, "Slow"},
    {{true, true}, 16, 22050, "ClearSlow"},
};

class VoiceTest : public testing::TestWithParam<VoiceCase> {
protected:
    const char* Type() const { return KanaVoiceResourceType(GetParam().voice); }
    double Stretch() const { return GetParam().voice.slow ? kSlowVoiceStretch : 1.0; }
    double MedianKanaRmsDb() const {
        std::vector<double> levels;
        for (int k = 0; k < kQuestionClip; ++k) levels.push_back(RmsDb(Decode(k, Type()).values));
        return Median(levels);
    }
};

// The same clips as the default voice, under the same names, and no more; what the default voice
// repeats (the や column's い and え, ぢ, づ and the ヴ sounds) it repeats too.
TEST_P(VoiceTest, HasEveryClipOfTheDefaultVoiceAndNoMore) {
    EXPECT_STRNE(Type(), "WAVE");
    for (int k = 0; k < NATURAL_CLIP_END; ++k)
        EXPECT_NE(BuiltInClip(k, Type()).bytes, nullptr) << ClipName(k);
    EXPECT_EQ(BuiltInClip(NATURAL_CLIP_END, Type()).bytes, nullptr);
    EXPECT_TRUE(SameBytes(BuiltInClip(36, Type()), BuiltInClip(1, Type())));
    EXPECT_TRUE(SameBytes(BuiltInClip(38, Type()), BuiltInClip(3, Type())));
    for (const NATURAL_CLIP& c : g_naturalClips) {
        if (c.copyOf >= 0) {
            EXPECT_TRUE(SameBytes(BuiltInClip(c.clip, Type()), BuiltInClip(c.copyOf, Type())))
                << ClipName(c.clip);
        }
    }
    EXPECT_FALSE(SameBytes(BuiltInClip(0, Type()), BuiltInClip(0)));
}

// One format for the kana and the pause; the question sound is 16-bit at 22050 Hz.
TEST_P(VoiceTest, EveryClipHasAFmtAndADataChunkOfItsFormat) {
    for (int k = 0; k < NATURAL_CLIP_END; ++k) {
        SCOPED_TRACE(ClipName(k));
        if (k == kQuestionClip)
            ExpectFmtAndDataOnly(BuiltInClip(k, Type()), 16, 22050);
        else
            ExpectFmtAndDataOnly(BuiltInClip(k, Type()), GetParam().bits, GetParam().rate);
    }
}

// The default voice's rules, with the lengths of a slow voice longer by its stretch.
TEST_P(VoiceTest, EveryKanaStartsAtOnceFadesAndIsAsLoudAsTheOthers) {
    const double median = MedianKanaRmsDb();
    for (int k = 0; k < NATURAL_CLIP_END; ++k) {
        if (!Spoken(k)) continue;
        SCOPED_TRACE(ClipName(k));
        ExpectKanaClipRules(Decode(k, Type()), 0.12 * Stretch(), 0.5 * Stretch(), median);
    }
}

TEST_P(VoiceTest, PauseIsSilentAndQuestionSoundNoLouderThanTheVoice) {
    const Samples pause = Decode(SOUND_PAUSE, Type());
    ASSERT_FALSE(pause.values.empty());
    EXPECT_EQ(PeakOf(pause.values, 0, pause.values.size()), 0.0);
    EXPECT_GE(pause.Seconds(), 0.12 * Stretch());
    EXPECT_LE(pause.Seconds(), 0.2 * Stretch() + 0.001);
    const Samples question = Decode(kQuestionClip, Type());
    ASSERT_FALSE(question.values.empty());
    EXPECT_LE(RmsDb(question.values), MedianKanaRmsDb());
}

INSTANTIATE_TEST_SUITE_P(Voices, VoiceTest, testing::ValuesIn(kVoices),
                         [](const auto& info) { return std::string(info.param.name); });

// The hiss of し, ち and つ lies above 5.5 kHz, which the default voice's 11025 Hz cannot hold:
// the clear voices keep at least a tenth of each clip's energy there.
TEST(ClearVoice, SiTiAndTuKeepTheirHissAbove5500Hz) {
    for (const bool slow : {false, true}) {
        const char* type = KanaVoiceResourceType({true, slow});
        for (const int k : {kSi, kTi, kTu}) {
            SCOPED_TRACE(std::string(type) + " " + ClipName(k));
            EXPECT_GE(EnergyShareAbove(Decode(k, type), 5500), 0.10);
        }
    }
    EXPECT_EQ(Decode(kSi).rate, 11025) << "the default voice holds nothing above 5.5 kHz";
}

// Spoken slower by the voice, not stretched: every slow clip lasts 1.25 to 1.45 times as long as
// the same clip at the normal speed, in either quality.
TEST(SlowVoice, EveryClipLastsAQuarterToNearlyHalfAsLongAgain) {
    for (const bool clear : {false, true}) {
        const char* normal = KanaVoiceResourceType({clear, false});
        const char* slow = KanaVoiceResourceType({clear, true});
        for (int k = 0; k < NATURAL_CLIP_END; ++k) {
            if (k == kQuestionClip) continue;
            SCOPED_TRACE(std::string(slow) + " " + ClipName(k));
            const double ratio = Decode(k, slow).Seconds() / Decode(k, normal).Seconds();
            EXPECT_GE(ratio, 1.25);
            EXPECT_LE(ratio, 1.45);
        }
    }
}

// ... at the same pitch: a time-stretch by resampling would lower it by the same factor. Each
// vowel, each kind of consonant, ん, a voiced kana and a combined sound.
TEST(SlowVoice, KeepsThePitchWithinFivePercent) {
    for (const bool clear : {false, true}) {
        const char* normal = KanaVoiceResourceType({clear, false});
        const char* slow = KanaVoiceResourceType({clear, true});
        for (const int k : {0, 1, 2, 3, 4, 5, kSi, kTi, kTu, 20, 25, 30, 40, 47, 50, 76}) {
            SCOPED_TRACE(std::string(slow) + " " + ClipName(k));
            const double at = MedianPitchHz(Decode(k, normal));
            ASSERT_GT(at, 70.0);
            EXPECT_NEAR(MedianPitchHz(Decode(k, slow)) / at, 1.0, 0.05) << at << " Hz";
        }
    }
}

}  // namespace
