// UTF-8 to CP932 at the encoding boundary: the characters iconv converts, NFC for combining
// characters, variation selectors, and the conversion piece by piece.

#include "platform/encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <QChar>
#include <QString>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Utf8(char32_t c) { return EncodeUtf8(std::u32string(1, c)); }

// iconv's CP932 of one character, "?" where it has none.
std::string IconvCp932(iconv_t cd, const std::string& utf8) {
    char out[8];
    char* src = const_cast<char*>(utf8.data());
    std::size_t srcLeft = utf8.size();
    char* dst = out;
    std::size_t dstLeft = sizeof out;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        return "?";
    }
    return std::string(out, sizeof out - dstLeft);
}

bool IsVariationSelector(char32_t c) {
    return (c >= 0x180B && c <= 0x180D) || c == 0x180F || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

TEST(Utf8ToCp932, EachCharacterThatNfcKeepsConvertsAsIconvConvertsIt) {
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::vector<char32_t> points;
    for (char32_t c = 0; c < 0x30000; ++c) points.push_back(c);
    for (char32_t c = 0xE0000; c < 0xE0200; ++c) points.push_back(c);
    int compared = 0;
    for (const char32_t c : points) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string utf8 = Utf8(c);
        const std::string got = Utf8ToCp932(utf8);
        if (IsVariationSelector(c)) {
            EXPECT_EQ(got, "") << std::hex << static_cast<unsigned>(c);
            continue;
        }
        const QString one = QString::fromUcs4(&c, 1);
        if (one.normalized(QString::NormalizationForm_C) != one) continue;
        ASSERT_EQ(got, IconvCp932(cd, utf8)) << std::hex << static_cast<unsigned>(c);
        ++compared;
    }
    iconv_close(cd);
    EXPECT_GT(compared, 190000);
}

struct Case {
    const char* name;
    std::string utf8;
    std::string cp932;
};

class Utf8ToCp932Case : public testing::TestWithParam<Case> {};

TEST_P(Utf8ToCp932Case, Converts) { EXPECT_EQ(Utf8ToCp932(GetParam().utf8), GetParam().cp932); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToCp932Case,
    testing::Values(Case{"kana", "かな", "\x82\xa9\x82\xc8"},
                    Case{"combining_voiced_mark", "か\u3099", "\x82\xaa"},       // が
                    Case{"combining_semi_voiced_mark", "ハ\u309a", "\x83\x70"},  // パ
                    Case{"voiced_mark_after_ascii_and_kanji", "a日は\u3099",
                         "a\x93\xfa\x82\xce"},  // ば
                    Case{"voiced_mark_that_composes_nothing", "あ\u3099", "\x82\xa0?"},
                    Case{"voiced_mark_first", "\u3099か", "?\x82\xa9"},
                    Case{"latin_and_combining_acute", "e\u0301", "?"},  // é, which CP932 lacks
                    Case{"angstrom_sign_is_kept", "\u212b", "\x81\xf0"},
                    Case{"compatibility_ideograph_is_kept", "\uf929", "\xfa\xe0"},
                    Case{"variation_selector", "葛\U000e0100", "\x8a\x8b"},
                    Case{"standardized_variation_selector", "邊\ufe00", "\xe7\xb2"},
                    Case{"emoji", "あ😀", "\x82\xa0?"}, Case{"invalid_bytes", "\xff\x82", "??"},
                    Case{"invalid_byte_before_a_mark", "か\xff\u3099", "\x82\xa9??"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Utf8ToCp932, PieceByPieceGivesWhatTheWholeTextGives) {
    const std::vector<std::string> texts = {
        "か\u3099き\u3099く\u3099",          "abc e\u0301\u0323 x",
        "葛\U000e0100邊\ufe00です",          "ハ\u309a\u3099\u3099ン",
        std::string(5000, 'a') + "か\u3099", "か" + std::string(6000, '\xcc') + "\u3099"};
    for (const std::string& text : texts) {
        const std::string whole = Utf8ToCp932(text);
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            if (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
                continue;  // a piece ends on a whole sequence
            std::string out;
            const std::size_t taken = AppendUtf8AsCp932(text.substr(0, cut), out, false);
            ASSERT_LE(taken, cut);
            AppendUtf8AsCp932(text.substr(taken), out, true);
            ASSERT_EQ(out, whole) << "cut at " << cut;
        }
    }
}

struct OffsetCase {
    const char* name;
    std::string utf8;
    std::vector<std::size_t> offsets;  // one per CP932 byte, then the end
};

class Utf8ToCp932Offsets : public testing::TestWithParam<OffsetCase> {};

// Each byte tells the segment it came from; the text is what the whole conversion gives.
TEST_P(Utf8ToCp932Offsets, EachByteNamesItsSegment) {
    const OffsetCase& c = GetParam();
    std::vector<std::size_t> offsets{99};
    const std::string cp932 = Utf8ToCp932(c.utf8, offsets);
    EXPECT_EQ(cp932, Utf8ToCp932(c.utf8));
    EXPECT_EQ(offsets, c.offsets);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToCp932Offsets,
    testing::Values(OffsetCase{"ascii_and_kana", "aか", {0, 1, 1, 4}},
                    OffsetCase{"combining_mark_joins_its_kana", "xか\u3099", {0, 1, 1, 7}},
                    OffsetCase{"mark_that_composes_nothing", "あ\u3099い", {0, 0, 0, 6, 6, 9}},
                    OffsetCase{"emoji", "😀か", {0, 4, 4, 7}},
                    OffsetCase{"invalid_byte_before_a_mark", "か\xff\u3099", {0, 0, 3, 4, 7}},
                    OffsetCase{"variation_selector", "葛\U000e0100a", {0, 0, 7, 8}},
                    OffsetCase{"empty", "", {0}}),
    [](const testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

TEST(Utf8ToCp932WithOffsets, SameTextAsTheWholeConversion) {
    for (const Case& c :
         {Case{"", "か\u3099き\u3099く\u3099", ""}, Case{"", "abc e\u0301\u0323 x", ""},
          Case{"", "ハ\u309a\u3099\u3099ン", ""}, Case{"", "\u3099\u3099か\xff\xfe邊\ufe00", ""}}) {
        std::vector<std::size_t> offsets;
        EXPECT_EQ(Utf8ToCp932(c.utf8, offsets), Utf8ToCp932(c.utf8)) << c.utf8;
    }
}

// The characters that begin a segment must be ones NFC keeps as they are and never joins to a
// character before them, as Unicode's data (through Qt) has it.
TEST(StartsNormalizationSegment, HoldsOnlyCharactersThatNothingBeforeThemJoins) {
    // Every character that ends a canonical decomposition of two can join the one before it.
    std::set<char32_t> joining;
    for (char32_t c = 0; c < 0x10000; ++c) {
        const QChar ch(static_cast<char16_t>(c));
        if (ch.decompositionTag() != QChar::Canonical) continue;
        const QString d = ch.decomposition();
        if (d.size() == 2) joining.insert(d[1].unicode());
    }
    int starts = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (!StartsNormalizationSegment(c)) continue;
        ++starts;
        const QString one = QString::fromUcs4(&c, 1);
        EXPECT_EQ(QChar::combiningClass(c), 0) << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(one.normalized(QString::NormalizationForm_C), one)
            << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(joining.count(c), 0u) << std::hex << static_cast<unsigned>(c);
        EXPECT_FALSE(c >= 0x1100 && c <= 0x11FF);  // the conjoining Hangul letters
    }
    EXPECT_TRUE(StartsNormalizationSegment(U'か'));
    EXPECT_FALSE(StartsNormalizationSegment(U'\u3099'));
    EXPECT_GT(starts, 20000);
}

}  // namespace
