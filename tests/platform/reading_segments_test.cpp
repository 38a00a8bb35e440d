// The reverse conversion as segments: the same reading as the first candidate, cut where the
// words are, with the particles tagged.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/reverse_conversion.h"

namespace {

// The segments of text (UTF-8) with their source and reading in UTF-8, as "source=reading",
// a particle marked with "/p".
std::vector<std::string> Segments(const std::string& text) {
    const std::string source = Utf8ToCp932(text);
    std::vector<ReadingSegment> segments;
    EXPECT_TRUE(GetReverseConversionSegments(source.c_str(), segments));
    std::vector<std::string> out;
    for (const ReadingSegment& s : segments) {
        out.push_back(Cp932ToUtf8(source.substr(s.sourceOffset, s.sourceLength)) + "=" +
                      Cp932ToUtf8(s.reading) + (s.particle ? "/p" : ""));
    }
    return out;
}

// The contract: the readings put together are the first candidate; the ranges follow each other
// without a gap, none is empty, and together they cover the text.
void ExpectContract(const std::string& source) {
    std::string first;
    ASSERT_TRUE(GetFirstReverseConversion(nullptr, source.c_str(), first));
    std::vector<ReadingSegment> segments;
    ASSERT_TRUE(GetReverseConversionSegments(source.c_str(), segments));
    std::string joined;
    std::size_t at = 0;
    for (const ReadingSegment& s : segments) {
        EXPECT_EQ(at, s.sourceOffset);
        EXPECT_GT(s.sourceLength, 0u);
        at = s.sourceOffset + s.sourceLength;
        joined += s.reading;
    }
    EXPECT_EQ(source.size(), at);
    EXPECT_EQ(first, joined);
}

class SegmentsContract : public testing::TestWithParam<const char*> {};

TEST_P(SegmentsContract, ReadingsMakeTheFirstCandidateAndRangesCoverTheText) {
    ExpectContract(Utf8ToCp932(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Texts, SegmentsContract,
                         testing::Values("今日は良い天気ですね", "日本  語\tと\n東京 ",
                                         "今日はMeCabで日本語を読む、2024年。",
                                         "三十分後に二十日の八百円", "時々人々", "一日中",
                                         "ヴァイオリンを弾く", "ひらがな", "ｶﾀｶﾅと±§",
                                         "  leading and trailing  ", "行\n\n\n行"));

TEST(SegmentsContract, TextThatIsNotValidCp932) {
    // A lead byte with a byte that cannot follow it, a pair that is no character, a lone lead
    // byte at the end: each is a "?" in the reading, and the ranges still cover the bytes.
    ExpectContract(std::string("\x82\x20\x93\xfa\x96\x7b\x85\x40x\x81", 10));
}

TEST(Segments, ParticlesAreTagged) {
    EXPECT_EQ((std::vector<std::string>{"今日=きょう", "は=は/p", "良い=よい", "天気=てんき",
                                        "です=です", "ね=ね/p"}),
              Segments("今日は良い天気ですね"));
    EXPECT_EQ((std::vector<std::string>{"本=ほん", "を=を/p", "読む=よむ"}), Segments("本を読む"));
    EXPECT_EQ((std::vector<std::string>{"東京=とうきょう", "へ=へ/p", "行く=いく"}),
              Segments("東京へ行く"));
}

TEST(Segments, NumberWithItsCounterIsOneSegment) {
    EXPECT_EQ((std::vector<std::string>{"二十日=はつか", "に=に/p", "三十分=さんじゅっぷん"}),
              Segments("二十日に三十分"));
    EXPECT_EQ((std::vector<std::string>{"時々=ときどき"}), Segments("時々"));
}

TEST(Segments, TextBetweenWordsIsASegmentOfItsOwn) {
    EXPECT_EQ((std::vector<std::string>{"日本=にほん", "  =  ", "語=ご"}), Segments("日本  語"));
}

TEST(Segments, NoTextNoSegments) {
    std::vector<ReadingSegment> segments(1);
    EXPECT_FALSE(GetReverseConversionSegments("", segments));
    EXPECT_TRUE(segments.empty());
    EXPECT_FALSE(GetReverseConversionSegments(nullptr, segments));
}

TEST(Cp932ToUtf8WithOffsets, SameTextAsTheWholeConversion) {
    const std::string source("a\x93\xfa\xb6\x81\x7d\x82\x20\x85\x40\x81", 11);
    std::vector<std::size_t> offsets;
    const std::string utf8 = Cp932ToUtf8(source, offsets);
    EXPECT_EQ(Cp932ToUtf8(source), utf8);
    ASSERT_EQ(utf8.size() + 1, offsets.size());
    // a, 日, ｶ, ±, ? for 0x82, space, ? for the pair 0x85 0x40, ? for the lone lead byte
    const std::vector<std::size_t> starts = {0, 1, 3, 4, 6, 7, 8, 10};
    std::vector<std::size_t> got;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (offsets[i] != std::string::npos) got.push_back(offsets[i]);
    EXPECT_EQ(starts, got);
    EXPECT_EQ(source.size(), offsets.back());
}

// A segment as "offset+length=reading/p" (the reading in UTF-8), to compare whole lists.
std::string Described(const ReadingSegment& s) {
    return std::to_string(s.sourceOffset) + "+" + std::to_string(s.sourceLength) + "=" +
           Cp932ToUtf8(s.reading) + (s.particle ? "/p" : "");
}

// The segments of a text taken a line at a time, as a reading goes through it byte by byte,
// are the segments of the whole text; each line is converted once, when the reading comes to
// it, and the lines end with the reading.
class SegmentsByLines : public testing::TestWithParam<const char*> {};

TEST_P(SegmentsByLines, AreTheSegmentsOfTheWholeText) {
    const std::string text = Utf8ToCp932(GetParam());
    std::string reading;
    ASSERT_TRUE(GetFirstReverseConversion(nullptr, text.c_str(), reading));
    std::vector<ReadingSegment> whole;
    ASSERT_TRUE(GetReverseConversionSegments(text.c_str(), whole));

    int conversions = 0;
    ReverseConversionSegments source(text, [&](LPCSTR line, std::vector<ReadingSegment>& out) {
        ++conversions;
        return GetReverseConversionSegments(line, out);
    });
    std::vector<std::string> byLines;
    const ReverseConversionSegments::Line* last = nullptr;
    std::size_t lines = 0;
    for (std::size_t at = 0; at < reading.size(); ++at) {
        const ReverseConversionSegments::Line* line = source.LineAt(reading, at);
        ASSERT_NE(line, nullptr) << "at " << at;
        ASSERT_GE(at, line->readingOffset);
        ASSERT_LT(at, line->readingOffset + line->readingLength);
        if (at == line->readingOffset) {
            ++lines;
            for (const ReadingSegment& s : line->segments) byLines.push_back(Described(s));
        }
        last = line;
    }
    std::vector<std::string> expected;
    for (const ReadingSegment& s : whole) expected.push_back(Described(s));
    EXPECT_EQ(byLines, expected);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->readingOffset + last->readingLength, reading.size());
    EXPECT_EQ(source.LineAt(reading, reading.size()), nullptr);
    EXPECT_EQ(conversions, static_cast<int>(lines));
    // A reading's line ends are the text's: one line per line of the text.
    const std::string untilNul = text.substr(0, text.find('\0'));
    EXPECT_EQ(lines,
              static_cast<std::size_t>(std::count(untilNul.begin(), untilNul.end() - 1, '\n')) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SegmentsByLines,
    testing::Values(
        "今日は良い天気です\n明日は雨が降ります\n",  // LF, the last line with it
        "東京へ行く\r\n京都は遠い\r\n駅を出る",      // CR LF, the last line without
        "本を\nは\nへ行く\nを読む\n私は",            // particles at a line's end and start
        "ちょっと\nっ\nコーヒー\nー\nきゃ\nゃー",    // small kana and ー at a line's start
        "行\n\n\n行", "\n", "\r\n\r\n",              // empty lines
        "日本  語\tと\n東京 ", "一日中\n二十日に三十分\n時々"));

// A reading that is not the conversion's ends the lines where it first differs; going back
// before the line kept starts again from the first.
TEST(SegmentsByLines, ReadingOtherThanTheConversionEndsTheLines) {
    const std::string text = Utf8ToCp932("日本\n本を読む\n今日");
    std::string reading;
    ASSERT_TRUE(GetFirstReverseConversion(nullptr, text.c_str(), reading));
    ReverseConversionSegments source(text);
    const std::string first = Utf8ToCp932("にほん\n");
    ASSERT_EQ(reading.substr(0, first.size()), first);
    const std::size_t second = first.size();

    std::string other = reading;
    other[second] = 'x';  // the second line's reading differs
    ASSERT_NE(source.LineAt(other, 0), nullptr);
    EXPECT_EQ(source.LineAt(other, second), nullptr);
    EXPECT_EQ(source.LineAt(reading, second), nullptr) << "the lines have ended";
    const ReverseConversionSegments::Line* again = source.LineAt(reading, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->readingLength, first.size());
    const ReverseConversionSegments::Line* next = source.LineAt(reading, second);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->readingOffset, second);
    EXPECT_EQ(next->segments.front().sourceOffset, Utf8ToCp932("日本\n").size());

    // No text, or one that starts with NUL: no lines.
    EXPECT_EQ(ReverseConversionSegments("").LineAt("?", 0), nullptr);
    EXPECT_EQ(ReverseConversionSegments(std::string("\0a", 2)).LineAt("a", 0), nullptr);
}

}  // namespace
