// The IME's reverse conversion as the read-aloud command sees it: CP932 in, a candidate list in
// CP932 out, and the shared steps that fetch the first candidate.

#include "platform/ime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/heap.h"
#include "platform/reverse_conversion.h"

namespace {

// The handle is the address of a static int: not null, the same on each call, and with no real
// window behind it, so it suits code that merely passes it on.
HWND TextBox() {
    static int box;
    return reinterpret_cast<HWND>(&box);
}

// The first candidate of text (UTF-8) through the candidate list, in UTF-8.
std::string FirstCandidate(const std::string& text) {
    const std::string source = Utf8ToCp932(text);
    HKL layout = GetKeyboardLayout(0);
    // With no buffer and length 0 the call reports just the size in bytes. Zero means no
    // conversion and must be caught before the empty block is read.
    const DWORD size =
        ImmGetConversionListA(layout, nullptr, source.c_str(), nullptr, 0, GCL_REVERSECONVERSION);
    if (size == 0) return "(none)";
    std::vector<char> block(size);
    auto* list = reinterpret_cast<LPCANDIDATELIST>(block.data());
    EXPECT_EQ(size, ImmGetConversionListA(layout, nullptr, source.c_str(), list, size,
                                          GCL_REVERSECONVERSION));
    // dwOffset counts bytes from the start of the list, so it is added to the char block and not
    // to the list pointer. The string is read up to its NUL.
    return Cp932ToUtf8(block.data() + list->dwOffset[0]);
}

struct Case {
    const char* text;
    const char* reading;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.text; }

class ReverseConversion : public testing::TestWithParam<Case> {};

TEST_P(ReverseConversion, FirstCandidateIsTheReading) {
    EXPECT_EQ(GetParam().reading, FirstCandidate(GetParam().text)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Words, ReverseConversion,
    testing::Values(Case{"日本", "にほん"},
                    Case{"今日は良い天気ですね", "きょうはよいてんきですね"},
                    // kana, kanji and ASCII side by side; ASCII and punctuation as typed
                    Case{"今日はMeCabで日本語を読む、2024年。",
                         "きょうはMeCabでにほんごをよむ、2024ねん。"},
                    // the reading field, not the pronunciation: は stays は, no ー is made up
                    Case{"東京は大きい", "とうきょうはおおきい"},
                    // katakana words stay, ヴ and ヵ included
                    Case{"ヴァイオリンを弾く", "ヴァイオリンをひく"},
                    // spaces, tabs and line breaks between words are kept
                    Case{"日本  語\tと\n東京 ", "にほん  ご\tと\nとうきょう "},
                    // a text without kanji comes back as it is
                    Case{"ひらがな", "ひらがな"}));

// The reading of a counter depends on its neighbours: 本 is ぽん after 八, ぼん after 三 and ほん after 四.
// What follows counts too: 十分 is じゅっぷん before 後 but じゅうぶん before な, and 一日 is ついたち after 九月 but
// いちにち before 中.
INSTANTIATE_TEST_SUITE_P(
    NumbersAndCounters, ReverseConversion,
    testing::Values(Case{"四人", "よにん"}, Case{"一人", "ひとり"}, Case{"二人", "ふたり"},
                    Case{"二日", "ふつか"}, Case{"九月一日", "くがつついたち"},
                    Case{"一日中", "いちにちじゅう"}, Case{"二十日", "はつか"},
                    Case{"十四日", "じゅうよっか"}, Case{"八本", "はっぽん"},
                    Case{"三本", "さんぼん"}, Case{"四本", "よんほん"}, Case{"十本", "じゅっぽん"},
                    Case{"三千本", "さんぜんぼん"}, Case{"六回", "ろっかい"},
                    Case{"百回", "ひゃっかい"}, Case{"九月", "くがつ"}, Case{"三階", "さんがい"},
                    Case{"一個", "いっこ"}, Case{"六冊", "ろくさつ"}, Case{"三匹", "さんびき"},
                    Case{"十分後", "じゅっぷんご"}, Case{"三十分", "さんじゅっぷん"},
                    Case{"十分な", "じゅうぶんな"}, Case{"二十歳", "はたち"}, Case{"百", "ひゃく"},
                    Case{"三百", "さんびゃく"}, Case{"八百円", "はっぴゃくえん"},
                    Case{"八千円", "はっせんえん"}, Case{"一兆円", "いっちょうえん"},
                    Case{"何百万", "なんびゃくまん"}, Case{"何本", "なんぼん"},
                    // digits are not kanji: they stay as typed
                    Case{"3人", "3にん"}));

// 々 takes the reading of the kanji before it, voiced or not depending on the word: 人々 gives ひとびと
// and 国々 くにぐに, but 色々 gives いろいろ. In 色々な時々 both kinds stand in one text.
INSTANTIATE_TEST_SUITE_P(RepeatMarkAndSuffixes, ReverseConversion,
                         testing::Values(Case{"時々", "ときどき"},
                                         Case{"色々な時々", "いろいろなときどき"},
                                         Case{"人々", "ひとびと"}, Case{"色々", "いろいろ"},
                                         Case{"国々", "くにぐに"}, Case{"黄緑色", "きみどりいろ"},
                                         Case{"オレンジ色", "オレンジいろ"}));

TEST(CandidateList, LaidOutAsHeaderOffsetsThenStrings) {
    const std::string source = Utf8ToCp932("日本");
    const std::string reading = Utf8ToCp932("にほん");
    HKL layout = GetKeyboardLayout(0);
    const DWORD size =
        ImmGetConversionListA(layout, nullptr, source.c_str(), nullptr, 0, GCL_REVERSECONVERSION);
    // にほん takes 6 bytes in CP932 and the NUL one more, so the size is that of the header plus 7.
    // The header already holds the single offset, so no further room is added for it.
    ASSERT_EQ(sizeof(CANDIDATELIST) + reading.size() + 1, size);

    // The 16 extra bytes carry a pattern and are also declared as usable in the call, so a
    // function that fills the whole length it is given is caught.
    std::vector<unsigned char> block(size + 16, 0xAB);
    auto* list = reinterpret_cast<LPCANDIDATELIST>(block.data());
    ASSERT_EQ(size, ImmGetConversionListA(layout, nullptr, source.c_str(), list, size + 16,
                                          GCL_REVERSECONVERSION));
    EXPECT_EQ(size, list->dwSize);
    EXPECT_EQ(DWORD{IME_CAND_READ}, list->dwStyle);
    EXPECT_EQ(1u, list->dwCount);
    EXPECT_EQ(0u, list->dwSelection);
    EXPECT_EQ(0u, list->dwPageStart);
    EXPECT_EQ(1u, list->dwPageSize);
    EXPECT_EQ(sizeof(CANDIDATELIST), list->dwOffset[0]);
    EXPECT_EQ(0,
              std::memcmp(block.data() + list->dwOffset[0], reading.c_str(), reading.size() + 1));
    // Nothing is written past the list's own size.
    for (std::size_t i = size; i < block.size(); ++i) EXPECT_EQ(0xAB, block[i]) << i;
}

TEST(CandidateList, TooSmallABufferGetsNothing) {
    const std::string source = Utf8ToCp932("日本");
    HKL layout = GetKeyboardLayout(0);
    const DWORD size =
        ImmGetConversionListA(layout, nullptr, source.c_str(), nullptr, 0, GCL_REVERSECONVERSION);
    std::vector<unsigned char> block(size, 0xAB);
    // One byte short is enough to be refused, with no shortened list and not even a header
    // written. The block really has size bytes, so a stray write to the last one still lands in
    // the pattern.
    EXPECT_EQ(0u, ImmGetConversionListA(layout, nullptr, source.c_str(),
                                        reinterpret_cast<LPCANDIDATELIST>(block.data()), size - 1,
                                        GCL_REVERSECONVERSION));
    for (unsigned char b : block) EXPECT_EQ(0xAB, b);
}

TEST(CandidateList, NoConversionGivesSizeZero) {
    HKL layout = GetKeyboardLayout(0);
    const std::string source = Utf8ToCp932("日本");
    // Empty text: no conversion (the read-aloud command keeps its "?"), not an empty candidate.
    EXPECT_EQ(0u, ImmGetConversionListA(layout, nullptr, "", nullptr, 0, GCL_REVERSECONVERSION));
    // A null text counts as no text. The calls after it pass a good text with one other argument
    // changed, first the direction of conversion, then the keyboard layout.
    EXPECT_EQ(0u,
              ImmGetConversionListA(layout, nullptr, nullptr, nullptr, 0, GCL_REVERSECONVERSION));
    EXPECT_EQ(0u,
              ImmGetConversionListA(layout, nullptr, source.c_str(), nullptr, 0, GCL_CONVERSION));
    EXPECT_EQ(0u, ImmGetConversionListA(nullptr, nullptr, source.c_str(), nullptr, 0,
                                        GCL_REVERSECONVERSION));
}

TEST(InputContext, OneForAWindowNoneForNoWindow) {
    EXPECT_EQ(nullptr, ImmGetContext(nullptr));
    HIMC context = ImmGetContext(TextBox());
    ASSERT_NE(nullptr, context);
    EXPECT_EQ(1, sorone::ime_testing::LiveContextCount());
    EXPECT_TRUE(ImmReleaseContext(TextBox(), context));
    EXPECT_EQ(0, sorone::ime_testing::LiveContextCount());
    EXPECT_FALSE(ImmReleaseContext(TextBox(), nullptr));
}

TEST(GetFirstReverseConversion, GivesTheFirstCandidateAndReleasesEverything) {
    std::string candidate;
    ASSERT_TRUE(GetFirstReverseConversion(TextBox(), Utf8ToCp932("日本").c_str(), candidate));
    EXPECT_EQ(Utf8ToCp932("にほん"), candidate);
    EXPECT_EQ(0, sorone::ime_testing::LiveContextCount());
    EXPECT_EQ(0, sorone::heap_testing::LiveBlockCount());
}

TEST(GetFirstReverseConversion, WindowWithoutContextIsAskedAllTheSame) {
    std::string candidate;
    // A null window has no context, and the conversion does not depend on one: the candidate is
    // the same as with a window.
    EXPECT_TRUE(GetFirstReverseConversion(nullptr, Utf8ToCp932("日本").c_str(), candidate));
    EXPECT_EQ(Utf8ToCp932("にほん"), candidate);
}

TEST(GetFirstReverseConversion, EmptyTextGivesNoCandidate) {
    // The preset text shows that a failed call leaves the output as it was, which lets a caller
    // put its fallback there beforehand.
    std::string candidate = "?";
    EXPECT_FALSE(GetFirstReverseConversion(TextBox(), "", candidate));
    EXPECT_EQ("?", candidate);
    EXPECT_EQ(0, sorone::ime_testing::LiveContextCount());
}

TEST(GetFirstReverseConversion, FailedAllocationIsNoCandidate) {
    std::string candidate = "as typed";
    // One failure is armed, to be met inside the call below. By then a context may already be
    // held, hence the check that none is left.
    sorone::heap_testing::FailNextAllocations(1);
    EXPECT_FALSE(GetFirstReverseConversion(TextBox(), Utf8ToCp932("日本").c_str(), candidate));
    EXPECT_EQ("as typed", candidate);
    EXPECT_EQ(0, sorone::ime_testing::LiveContextCount());
    EXPECT_EQ(0, sorone::heap_testing::LiveBlockCount());
    // The next request is served again.
    EXPECT_TRUE(GetFirstReverseConversion(TextBox(), Utf8ToCp932("日本").c_str(), candidate));
}

TEST(GetFirstReverseConversionByLines, IsTheCandidateOfTheWholeText) {
    // The texts cover no line break, a break at the end, CRLF with an empty line, breaks alone and
    // a last line without a break. Breaks alone still count as text: "\n\n" has a candidate,
    // unlike an empty string.
    for (const char* utf8 :
         {"日本", "今日は\n明日は雨\n", "一行目\r\n\n三行目の本", "\n\n", "東京\n大阪"}) {
        const std::string text = Utf8ToCp932(utf8);
        std::string whole, byLines;
        ASSERT_TRUE(GetFirstReverseConversion(TextBox(), text.c_str(), whole)) << utf8;
        ASSERT_TRUE(GetFirstReverseConversionByLines(TextBox(), text, byLines)) << utf8;
        EXPECT_EQ(whole, byLines) << utf8;
    }
    EXPECT_EQ(0, sorone::ime_testing::LiveContextCount());
    EXPECT_EQ(0, sorone::heap_testing::LiveBlockCount());
}

TEST(GetFirstReverseConversionByLines, StopsAtANulAsARequestDoes) {
    std::string whole, byLines;
    // The NUL is added as a one-character string because a literal "\0" would append nothing.
    // Through c_str the request ends there and converts 日本 alone; the line version gets the full
    // length and has to stop at the same place.
    const std::string text = Utf8ToCp932("日本") + std::string(1, '\0') + Utf8ToCp932("\n本");
    ASSERT_TRUE(GetFirstReverseConversion(TextBox(), text.c_str(), whole));
    ASSERT_TRUE(GetFirstReverseConversionByLines(TextBox(), text, byLines));
    EXPECT_EQ(whole, byLines);
}

TEST(GetFirstReverseConversionByLines, NoCandidateForAnEmptyText) {
    std::string candidate = "?";
    // An empty text is not taken as one empty line: there is no candidate and the output keeps its
    // value.
    EXPECT_FALSE(GetFirstReverseConversionByLines(TextBox(), "", candidate));
    EXPECT_EQ("?", candidate);
}

}  // namespace
