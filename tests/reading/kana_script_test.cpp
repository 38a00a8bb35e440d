#include "reading/kana_script.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/kana_text.h"
#include "platform/encoding.h"

namespace {

TEST(HiraganaToKatakanaTest, TurnsEachHiraganaLetterIntoItsKatakana) {
    const struct {
        const char32_t* hiragana;
        const char32_t* katakana;
    } cases[] = {
        {U"あいうえお", U"アイウエオ"},
        {U"きゃっちゅ", U"キャッチュ"},
        {U"わをん", U"ワヲン"},
        {U"ゐゑゔゕゖ", U"ヰヱヴヵヶ"},
        {U"ゝゞ", U"ヽヾ"},
        // Katakana, the long-vowel mark, kanji, full-width and ASCII stay as they are.
        {U"カナー漢？a", U"カナー漢？a"},
        {U"", U""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EncodeUtf8(c.hiragana));
        EXPECT_EQ(HiraganaToKatakana(c.hiragana), c.katakana);
    }
    // The edges of the block: the code points just outside it are no hiragana letters.
    EXPECT_EQ(HiraganaToKatakana(U'\u3040'), U'\u3040');
    EXPECT_EQ(HiraganaToKatakana(U'\u3097'), U'\u3097');
    EXPECT_EQ(HiraganaToKatakana(U'゛'), U'゛');
}

// Back again through the conversion's own katakana-to-hiragana for every letter it turns.
TEST(HiraganaToKatakanaTest, IsUndoneByKatakanaToHiragana) {
    for (char32_t c = U'ぁ'; c <= U'ん'; ++c) {
        const std::string hiragana = EncodeUtf8(std::u32string(1, c));
        SCOPED_TRACE(hiragana);
        const std::u32string katakana(1, HiraganaToKatakana(c));
        EXPECT_NE(katakana[0], c);
        EXPECT_EQ(KatakanaToHiragana(EncodeUtf8(katakana)), hiragana);
    }
}

// The arithmetic agrees with the desktop's CP932 decoder over the whole lead bytes 0x82 and
// 0x83, and gives no character where they hold none of the kana.
TEST(Cp932KanaCodePointTest, AgreesWithTheCp932Decoder) {
    int kana = 0;
    for (WORD code = 0x8240; code <= 0x83FC; ++code) {
        const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        const std::u32string decoded = DecodeUtf8(Cp932ToUtf8(std::string_view(bytes, 2)));
        const bool isKana = decoded.size() == 1 && ((decoded[0] >= U'ぁ' && decoded[0] <= U'ん') ||
                                                    (decoded[0] >= U'ァ' && decoded[0] <= U'ヶ'));
        SCOPED_TRACE(code);
        EXPECT_EQ(Cp932KanaCodePoint(code), isKana ? decoded[0] : 0);
        kana += isKana;
    }
    EXPECT_EQ(kana, 83 + 86);                   // the hiragana and katakana rows
    EXPECT_EQ(Cp932KanaCodePoint(0x815B), 0u);  // ー
    EXPECT_EQ(Cp932KanaCodePoint(0x0041), 0u);
}

}  // namespace
