#pragma once
// The clips built into the program as the program finds them (by name and type through the
// resource calls), decoded for the clip tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/resource.h"
#include "platform/wave_image.h"
#include "sound/kana_sound.h"

namespace built_in_clips {

struct Clip {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
};

inline std::string ClipName(int k) {
    char name[256];
    FormatClipName(name, sizeof name, k);
    return name;
}

inline Clip BuiltInClip(const char* name, const char* type = "WAVE") {
    HRSRC res = FindResourceA(nullptr, name, type);
    if (!res) return {};
    const void* p = LockResource(LoadResource(nullptr, res));
    return {static_cast<const std::uint8_t*>(p), SizeofResource(nullptr, res)};
}

inline Clip BuiltInClip(int k, const char* type = "WAVE") {
    return BuiltInClip(ClipName(k).c_str(), type);
}

inline std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}
inline std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

inline bool SameBytes(const Clip& x, const Clip& y) {
    return x.bytes && y.bytes && x.size == y.size && std::memcmp(x.bytes, y.bytes, x.size) == 0;
}

// The samples of a clip as fractions of full scale, with its sample rate.
struct Samples {
    std::vector<double> values;
    int rate = 0;
    double Seconds() const { return double(values.size()) / rate; }
    std::size_t Count(double ms) const { return std::size_t(ms * rate / 1000); }
};

inline Samples Decode(int k, const char* type = "WAVE") {
    const Clip clip = BuiltInClip(k, type);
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

inline double PeakOf(const std::vector<double>& v, std::size_t from, std::size_t to) {
    double peak = 0;
    for (std::size_t i = from; i < to && i < v.size(); ++i) peak = std::max(peak, std::abs(v[i]));
    return peak;
}

inline double RmsDb(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x * x;
    return 10 * std::log10(sum / double(v.size()));
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "RIFF", "WAVE", a 16-byte "fmt " chunk of plain PCM mono at the given format and a "data"
// chunk, nothing else; a data chunk of odd length is followed by one zero pad byte that the
// RIFF size counts.
inline void ExpectFmtAndDataOnly(const Clip& clip, unsigned bits, std::uint32_t rate) {
    ASSERT_NE(clip.bytes, nullptr);
    ASSERT_GE(clip.size, 44u);
    const std::uint8_t* p = clip.bytes;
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

// A learner clicks a kana and hears it at once, for long enough (between shortest and longest
// seconds), without a click at either end, and about as loud as the other kana of its voice.
inline void ExpectKanaClipRules(const Samples& s, double shortest, double longest,
                                double voiceMedianRmsDb) {
    ASSERT_FALSE(s.values.empty());
    const std::vector<double>& v = s.values;
    EXPECT_GE(s.Seconds(), shortest);
    EXPECT_LE(s.Seconds(), longest);

    const auto first =
        std::find_if(v.begin(), v.end(), [](double x) { return std::abs(x) >= 4 / 128.0; });
    ASSERT_NE(first, v.end());
    EXPECT_LE(first - v.begin(), std::ptrdiff_t(s.Count(20))) << "the voice starts late";

    const double peak = PeakOf(v, 0, v.size());
    const std::size_t edge = s.Count(2);
    EXPECT_LE(PeakOf(v, 0, edge), peak / 2) << "no fade in";
    EXPECT_LE(PeakOf(v, v.size() - edge, v.size()), peak / 2) << "no fade out";

    EXPECT_NEAR(RmsDb(v), voiceMedianRmsDb, 3.0);
}

}  // namespace built_in_clips
