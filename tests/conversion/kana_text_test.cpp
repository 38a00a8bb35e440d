// Character conversions of the reading engine.

#include "conversion/kana_text.h"

#include <gtest/gtest.h>

namespace {

TEST(KatakanaToHiragana, KeepsWhatCp932HasOnlyInKatakana) {
    EXPECT_EQ("ヴぁヵヶーんゝ", KatakanaToHiragana("ヴァヵヶーンヽ"));
}

// The whole katakana block's edges and its neighbours, text of other scripts, and bytes that are
// not UTF-8 (each becomes U+FFFD, as DecodeUtf8 makes it).
TEST(KatakanaToHiragana, ConvertsTheBlockAndPassesTheRestThrough) {
    const struct {
        const char* katakana;
        const char* hiragana;
    } kCases[] = {
        {"ァアタダチヂッツヌハバパヒフヘホマミムメモャヤュユョヨラリルレロヮワヰヱヲン",
         "ぁあただちぢっつぬはばぱひふへほまみむめもゃやゅゆょよらりるれろゎわゐゑをん"},
        {"ヾ・ヿ゠", "ゞ・ヿ゠"},
        {"A漢字ｱ𠀋", "A漢字ｱ𠀋"},
        {"ア\xFFイ\xE3\x82", "あ\xEF\xBF\xBDい\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.hiragana, KatakanaToHiragana(c.katakana)) << c.katakana;
}

}  // namespace
