// Both readers tell the host which queue bytes each clip voices, right before the clip plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading/natural_reader.h"
#include "reading/reader.h"
#include "tests/reading/recording_host.h"

namespace {

// Records the calls in their order: {position, width} for ReaderVoicing, {clip, -1} for a clip.
class VoicingHost : public RecordingHost {
public:
    struct Call {
        std::ptrdiff_t a;
        int b;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    void ReaderVoicing(std::ptrdiff_t nPos, int nWidth) override {
        calls.push_back({nPos, nWidth});
    }
    void PlayReaderClip(int nClip) override {
        RecordingHost::PlayReaderClip(nClip);
        calls.push_back({nClip, -1});
    }
};

struct VoicingCase {
    const char* name;
    bool natural;
    std::string queue;                     // CP932
    std::vector<VoicingHost::Call> calls;  // what the host is told, in order
};

class ReaderVoicing : public testing::TestWithParam<VoicingCase> {};

TEST_P(ReaderVoicing, EachClipFollowsTheBytesItVoices) {
    const VoicingCase& c = GetParam();
    CString queue(c.queue);
    std::ptrdiff_t pos = 0;
    NaturalReaderState state;
    VoicingHost host;
    TickUntilStopped(host, [&] {
        if (c.natural)
            NaturalReaderTick(TIMER_READ, queue, pos, state, host);
        else
            ReaderTick(TIMER_READ, queue, pos, host);
    });
    EXPECT_EQ(host.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReaderVoicing,
    testing::Values(
        // が っ: two bytes each; "a" one byte; ｶ one byte.
        VoicingCase{"chart_reader",
                    false,
                    "\x82\xAA\x82\xC1"
                    "a\xB6",
                    {{0, 2}, {5, -1}, {2, 2}, {17, -1}, {4, 1}, {48, -1}, {5, 1}, {5, -1}}},
        // ぎゃ is one mora of four bytes, ー two, ｶﾞ one mora of two.
        VoicingCase{"natural_reader",
                    true,
                    "\x82\xAC\x82\xE1\x81\x5B\xB6\xDE",
                    {{0, 4}, {97, -1}, {4, 2}, {0, -1}, {6, 2}, {50, -1}}},
        VoicingCase{"lone_lead_byte", false, "\x82", {{0, 1}, {48, -1}}},
        VoicingCase{"empty", true, "", {}}),
    [](const testing::TestParamInfo<VoicingCase>& info) { return std::string(info.param.name); });

}  // namespace
