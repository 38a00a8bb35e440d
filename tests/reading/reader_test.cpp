#include "reading/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading/kana_table.h"
#include "tests/reading/recording_host.h"

namespace {

struct ReadResult {
    std::vector<int> clips;
    int ticks = 0;
};

// Ticks until the host's timer stops, with a bound so that a reader that never stops fails.
ReadResult ReadToEnd(CString& queue, std::ptrdiff_t& pos, RecordingHost& host) {
    ReadResult r;
    r.ticks = TickUntilStopped(host, [&] { ReaderTick(TIMER_READ, queue, pos, host); });
    r.clips = host.clips;
    return r;
}

struct ReadCase {
    const char* name;
    std::string queue;  // CP932 bytes
    std::vector<int> clips;
};

class ReaderReads : public testing::TestWithParam<ReadCase> {};

TEST_P(ReaderReads, OneClipPerTickThenIdle) {
    const ReadCase& c = GetParam();
    CString queue(c.queue);
    std::ptrdiff_t pos = 0;
    RecordingHost host;
    const ReadResult r = ReadToEnd(queue, pos, host);
    EXPECT_EQ(r.clips, c.clips);
    // One tick per clip, except that an empty queue takes one silent tick to stop.
    EXPECT_EQ(r.ticks, c.clips.empty() ? 1 : static_cast<int>(c.clips.size()));
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(pos, 0);
    EXPECT_FALSE(host.timer);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReaderReads,
    testing::Values(
        ReadCase{"kana", "\x82\xA9\x82\xC8", {5, 20}},                          // かな
        ReadCase{"gakkou", "\x82\xAA\x82\xC1\x82\xB1\x82\xA4", {5, 17, 9, 2}},  // がっこう
        ReadCase{"question_mark", "?", {48}}, ReadCase{"two_letters", "ab", {48, 48}},
        ReadCase{"unconverted_kanji", "\x8A\xBF\x8E\x9A", {48, 48}},  // 漢字
        ReadCase{"i_takes_first_row", "\x82\xA2", {1}},               // い
        ReadCase{"file_lines", "\x82\xA0\n\x82\xA2", {0, 48, 1}},     // あ LF い
        ReadCase{"empty_queue", "", {}},
        // A lead byte with nothing after it: one question clip, and nothing past the end.
        ReadCase{"lone_lead_byte_at_end", "\x82\xA0\x82", {0, 48}},
        ReadCase{"only_a_lead_byte", "\x93", {48}},
        // Half-width katakana are one byte each, voiced as their full-width kana.
        ReadCase{"half_width_katakana", "\xB6\xAF\xBA\xB3", {5, 17, 9, 2}},  // ｶｯｺｳ
        ReadCase{"half_width_wo_and_n", "\xA6\xDD", {46, 47}},               // ｦﾝ
        ReadCase{"half_width_small_vowels", "\xA7\xAB", {0, 4}},             // ｧｫ
        ReadCase{"half_width_marks",
                 "\xA1\xA2\xA3\xA4\xA5\xB0\xDE\xDF",
                 {48, 48, 48, 48, 48, 48, 48, 48}},  // ｡｢｣､･ｰﾞﾟ
        // Text after half-width katakana stays aligned: ｶ then か.
        ReadCase{"after_half_width", "\xB6\x82\xA9", {5, 5}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(Reader, LastClipPlaysInTheTickThatEndsTheText) {
    CString queue("\x82\xA9\x82\xC8");  // かな
    std::ptrdiff_t pos = 0;
    RecordingHost host;
    ReaderTick(TIMER_READ, queue, pos, host);
    EXPECT_EQ(host.clips, std::vector<int>{5});
    EXPECT_EQ(pos, 2);
    EXPECT_TRUE(host.timer);
    EXPECT_EQ(queue, CString("\x82\xA9\x82\xC8"));  // the tick never shortens the queue
    ReaderTick(TIMER_READ, queue, pos, host);
    EXPECT_EQ(host.clips, (std::vector<int>{5, 20}));
    EXPECT_FALSE(host.timer);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(pos, 0);
}

TEST(Reader, TicksOfOtherTimersChangeNothing) {
    CString queue("\x82\xA9");
    std::ptrdiff_t pos = 0;
    RecordingHost host;
    for (UINT id : {0u, 1u, 349u, 351u}) ReaderTick(id, queue, pos, host);
    EXPECT_TRUE(host.clips.empty());
    EXPECT_TRUE(host.timer);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(queue, CString("\x82\xA9"));
}

TEST(Reader, NewTextReplacesTheOldOneAtTheNextTick) {
    // What the read-aloud command does while a text is being read.
    CString queue("\x82\xA9\x82\xC8");  // かな
    std::ptrdiff_t pos = 0;
    RecordingHost host;
    ReaderTick(TIMER_READ, queue, pos, host);
    queue = "\x82\xA0";  // あ
    pos = 0;
    ReadToEnd(queue, pos, host);
    EXPECT_EQ(host.clips, (std::vector<int>{5, 0}));
}

TEST(Reader, AppendedTextFollowsWhatIsBeingRead) {
    // What a file drop does while a text is being read: the position is left alone.
    CString queue("\x82\xA9\x82\xC8");  // かな
    std::ptrdiff_t pos = 0;
    RecordingHost host;
    ReaderTick(TIMER_READ, queue, pos, host);
    queue += "\x82\xA0";  // あ
    ReadToEnd(queue, pos, host);
    EXPECT_EQ(host.clips, (std::vector<int>{5, 20, 0}));
}

TEST(Reader, VoicesEveryRowOfTheTableWithItsClip) {
    // Each row read as a text of its own; the や-column い and え rows (clips 36 and 38 under
    // the codes of い, え, イ, エ) are shadowed by the あ-column rows.
    for (int i = 0; i < KANA_SOUND_COUNT; ++i) {
        const KANA_SOUND& row = g_kanaSounds[i];
        CString queue(row.code);
        std::ptrdiff_t pos = 0;
        RecordingHost host;
        ReadToEnd(queue, pos, host);
        ASSERT_EQ(host.clips.size(), 1u) << "row " << i;
        const bool shadowed = (row.clip == 36 || row.clip == 38) &&
                              (static_cast<unsigned char>(row.code[1]) == 0xA2 ||
                               static_cast<unsigned char>(row.code[1]) == 0xA6 ||
                               static_cast<unsigned char>(row.code[1]) == 0x43 ||
                               static_cast<unsigned char>(row.code[1]) == 0x47);
        EXPECT_EQ(host.clips[0], shadowed ? row.clip - 35 : row.clip) << "row " << i;
    }
}

}  // namespace

namespace {

TEST(ReaderStop, EndsTheReadingAsTheEndOfTheTextDoesAndTheNextTextStartsAfresh) {
    CString queue("\x82\xA9\x82\xC8\x82\xA0");  // かなあ
    std::ptrdiff_t pos = 0;
    RecordingHost host;
    ReaderTick(TIMER_READ, queue, pos, host);
    ReaderStop(queue, pos, host);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(pos, 0);
    EXPECT_FALSE(host.timer);
    // A dropped file appends to the emptied queue: it is read from its start.
    queue += "\x82\xC8";  // な
    host.timer = true;
    ReadToEnd(queue, pos, host);
    EXPECT_EQ(host.clips, (std::vector<int>{5, 20}));
}

}  // namespace
