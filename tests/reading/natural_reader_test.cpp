#include "reading/natural_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading/natural_clips.h"
#include "tests/reading/recording_host.h"

namespace {

int ReadToEnd(CString& queue, std::ptrdiff_t& pos, NaturalReaderState& state, RecordingHost& host) {
    return TickUntilStopped(host, [&] { NaturalReaderTick(TIMER_READ, queue, pos, state, host); });
}

struct NaturalCase {
    const char* name;
    std::string queue;  // CP932 bytes
    std::vector<int> clips;
};

class NaturalReaderReads : public testing::TestWithParam<NaturalCase> {};

TEST_P(NaturalReaderReads, OneMoraPerTickThenIdle) {
    const NaturalCase& c = GetParam();
    CString queue(c.queue);
    std::ptrdiff_t pos = 0;
    NaturalReaderState state;
    RecordingHost host;
    const int ticks = ReadToEnd(queue, pos, state, host);
    EXPECT_EQ(host.clips, c.clips);
    EXPECT_EQ(ticks, c.clips.empty() ? 1 : static_cast<int>(c.clips.size()));
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(pos, 0);
    EXPECT_FALSE(host.timer);
    EXPECT_EQ(state.moraEnd, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NaturalReaderReads,
    testing::Values(
        NaturalCase{"gakkou", "\x82\xAA\x82\xC1\x82\xB1\x82\xA4", {50, 49, 9, 2}},  // がっこう
        NaturalCase{
            "kyou_ha_as_spelled", "\x82\xAB\x82\xE5\x82\xA4\x82\xCD", {78, 2, 25}},  // きょうは
        NaturalCase{"fairu", "\x83\x74\x83\x40\x83\x43\x83\x8B", {109, 1, 42}},      // ファイル
        NaturalCase{"pairs_in_both_scripts",
                    "\x82\xAB\x82\xE1\x83\x4C\x83\x83\x82\xB5\x82\xE5\x83\x56\x83\x87",
                    {76, 76, 81, 81}},  // きゃキャしょショ
        NaturalCase{"di_ya_as_ja", "\x82\xC0\x82\xE1\x83\x61\x83\x87", {100, 102}},  // ぢゃヂョ
        NaturalCase{"loanword_pairs_in_hiragana_too",
                    "\x82\xD3\x82\x9F\x82\xC4\x82\xA1",
                    {109, 113}},  // ふぁてぃ
        NaturalCase{"vu_and_its_pairs",
                    "\x83\x94\x83\x94\x83\x40\x83\x94\x83\x48",
                    {75, 126, 129}},  // ヴヴァヴォ
        NaturalCase{"voiced_and_half_voiced",
                    "\x82\xCE\x82\xCF\x82\xBE\x83\x61\x83\x64",
                    {65, 70, 60, 61, 62}},  // ばぱだヂヅ
        NaturalCase{"small_kana_without_a_pair_clip",
                    "\x82\xA6\x82\xA1\x83\x4E\x83\x83",
                    {3, 1, 7, 0}},  // えぃクャ
        NaturalCase{"lone_small_kana_are_their_vowels",
                    "\x82\xE1\x82\xE3\x82\xE5\x83\x40\x83\x44\x83\x46\x83\x48\x82\xEC",
                    {0, 2, 4, 0, 2, 3, 4, 0}},  // ゃゅょァゥェォゎ
        NaturalCase{"small_tsu_is_a_pause", "\x82\xC1\x83\x62", {49, 49}},  // っッ
        NaturalCase{"long_mark_holds_the_vowel",
                    "\x83\x4A\x81\x5B\x83\x68\x82\xAB\x82\xE1\x81\x5B\x82\xB7\x81\x5B\x81\x5B",
                    {5, 0, 64, 76, 0, 12, 2, 2}},  // カードきゃーすーー
        NaturalCase{"long_mark_after_n_holds_n", "\x82\xF1\x81\x5B", {47, 47}},  // んー
        NaturalCase{"long_mark_with_nothing_to_hold",
                    "\x81\x5B\x82\xC1\x81\x5B?\x81\x5B",
                    {48, 49, 48, 48, 48}},  // ーっー?ー
        NaturalCase{"half_width_marks",
                    "\xB6\xDE\xAF\xCA\xDF\xB3\xDE\xCA\xDE",
                    {50, 49, 70, 75, 65}},  // ｶﾞｯﾊﾟｳﾞﾊﾞ
        NaturalCase{"half_width_pairs",
                    "\xB7\xAC\xCC\xA7\xB7\xDE\xAC\xB7\xDE\x83\x83",
                    {76, 109, 97, 97}},                           // ｷｬﾌｧｷﾞｬｷﾞャ
        NaturalCase{"half_width_long_mark", "\xB6\xB0", {5, 0}},  // ｶｰ
        NaturalCase{"half_width_mark_without_a_voiced_kana", "\xB1\xDE\xDF", {0, 48, 48}},  // ｱﾞﾟ
        NaturalCase{"everything_else_as_before",
                    "ab\x8A\xBF\x8E\x9A\x82\xA0\x0A\x82\xA2",
                    {48, 48, 48, 48, 0, 48, 1}},  // ab漢字あLFい
        // A lead byte with nothing after it, also where a small kana could have followed.
        NaturalCase{"lone_lead_byte_at_end", "\x82\xAB\x82", {6, 48}},  // き, lead byte
        NaturalCase{"only_a_lead_byte", "\x93", {48}},
        NaturalCase{"half_width_kana_then_lead_byte", "\xB7\x82", {6, 48}},  // ｷ, lead byte
        NaturalCase{"empty_queue", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NaturalMora, WidthsOfPairsAndMarks) {
    struct {
        const char* text;
        int clip, width;
    } cases[] = {
        {"\x83\x4D\x83\x83", 97, 4},  // ギャ
        {"\xB7\xDE\xAC", 97, 3},      // ｷﾞｬ
        {"\xB7\xDE\x83\x83", 97, 4},  // ｷﾞャ
        {"\xB6\xDE", 50, 2},          // ｶﾞ
        {"\xB3\xDE\xA7", 126, 3},     // ｳﾞｧ
        {"\x81\x5B", 48, 2},          // ー with nothing before it
    };
    for (const auto& c : cases) {
        const NaturalMora m = ClassifyMora(c.text, -1, false);
        EXPECT_EQ(m.clip, c.clip) << c.text;
        EXPECT_EQ(m.width, c.width) << c.text;
    }
}

// Every clip the reader can play from a single kana or a pair names that kana in the table of
// clips, so that a chart of them and the reader agree.
TEST(NaturalClips, EachClipVoicesTheKanaItNames) {
    for (const NATURAL_CLIP& c : g_naturalClips) {
        const NaturalMora m = ClassifyMora(c.kana, -1, false);
        EXPECT_EQ(m.clip, c.clip) << c.clip;
        EXPECT_EQ(m.width, static_cast<int>(std::string(c.kana).size())) << c.clip;
        EXPECT_EQ(m.vowel, c.vowel) << c.clip;
    }
}

struct ParticleCase {
    const char* name;
    std::string queue;
    std::vector<std::ptrdiff_t> particles;
    std::vector<int> clips;
};

class NaturalParticles : public testing::TestWithParam<ParticleCase> {};

TEST_P(NaturalParticles, AreVoicedAsSpokenWhereTagged) {
    const ParticleCase& c = GetParam();
    CString queue(c.queue);
    std::ptrdiff_t pos = 0;
    NaturalReaderState state;
    state.particles = c.particles;
    RecordingHost host;
    ReadToEnd(queue, pos, state, host);
    EXPECT_EQ(host.clips, c.clips);
    EXPECT_TRUE(state.particles.empty()) << "the end of the text forgets them";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NaturalParticles,
    testing::Values(
        ParticleCase{"kyou_wa", "\x82\xAB\x82\xE5\x82\xA4\x82\xCD", {6}, {78, 2, 45}},  // きょうは
        ParticleCase{"he_and_wo", "\x82\xD6\x82\xF0", {0, 2}, {3, 4}},                  // へを
        ParticleCase{"katakana", "\x83\x6E\x83\x77\x83\x92", {0, 2, 4}, {45, 3, 4}},  // ハヘヲ
        // Untagged は, へ, を stay as spelled; a tag on another kana changes nothing.
        ParticleCase{"untagged", "\x82\xCD\x82\xD6\x82\xF0", {}, {25, 28, 46}},
        ParticleCase{"tag_on_other_kana", "\x82\xAA\x82\xCD", {0}, {50, 25}},  // がは
        // A tag inside a mora (the second byte of は) is not the start of one.
        ParticleCase{"tag_inside_a_character", "\x82\xCD", {1}, {25}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleOffsets, StartsOfTaggedHaHeWoInTheJoinedReadings) {
    struct Segment {
        std::string reading;
        bool particle;
    };
    const std::vector<Segment> segments = {
        {"\x82\xAB\x82\xE5\x82\xA4", false},          // 今日 きょう
        {"\x82\xCD", true},                           // は
        {"\x82\xAA\x82\xC1\x82\xB1\x82\xA4", false},  // 学校 がっこう
        {"\x82\xD6", true},                           // へ
        {"\x82\xA9\x82\xE7", true},                   // から: a particle spoken as spelled
        {"\x82\xCD", false},                          // は, not a particle
        {"\x83\x92", true},                           // ヲ
    };
    std::string queue;
    for (const Segment& s : segments) queue += s.reading;
    EXPECT_EQ(ParticleOffsets(segments, queue), (std::vector<std::ptrdiff_t>{6, 16, 24}));
    // Segments of another text than the queue give none.
    EXPECT_TRUE(ParticleOffsets(segments, queue.substr(2)).empty());
    EXPECT_TRUE(ParticleOffsets(segments, queue + "a").empty());
    EXPECT_TRUE(ParticleOffsets(segments, queue.substr(0, queue.size() - 1)).empty());
}

// A read-aloud that replaces the text while it is read starts the new one afresh: a ー at its
// start does not hold the vowel of the old text.
TEST(NaturalReaderState, ReplacedTextDoesNotHoldTheOldVowel) {
    CString queue("\x82\xB7\x82\xB7");  // すす
    std::ptrdiff_t pos = 0;
    NaturalReaderState state;
    RecordingHost host;
    NaturalReaderTick(TIMER_READ, queue, pos, state, host);
    queue = "\x81\x5B\x82\xA0";  // ーあ
    pos = 0;
    ReadToEnd(queue, pos, state, host);
    EXPECT_EQ(host.clips, (std::vector<int>{12, 48, 0}));
}

// A reading stopped short leaves the state of its text; a text started after it at position 0
// (a dropped file) is read without the old text's particles or vowel.
TEST(NaturalReaderState, TextStartedAfterAStopForgetsTheOldState) {
    NaturalReaderState state;
    state.particles = {0, 2};
    state.moraEnd = 2;
    state.vowel = 0;
    CString queue("\x82\xCD\x81\x5B");  // はー
    std::ptrdiff_t pos = 0;
    RecordingHost host;
    ReadToEnd(queue, pos, state, host);
    EXPECT_EQ(host.clips, (std::vector<int>{25, 0}));
}

TEST(NaturalReaderState, OtherTimersChangeNothing) {
    CString queue("\x82\xAA");
    std::ptrdiff_t pos = 0;
    NaturalReaderState state;
    RecordingHost host;
    NaturalReaderTick(TIMER_READ + 1, queue, pos, state, host);
    EXPECT_TRUE(host.clips.empty());
    EXPECT_EQ(queue, CString("\x82\xAA"));
    EXPECT_EQ(pos, 0);
    EXPECT_TRUE(host.timer);
}

}  // namespace
