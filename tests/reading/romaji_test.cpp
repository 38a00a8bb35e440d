#include "reading/romaji.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "reading/natural_clips.h"

namespace {

struct RomajiCase {
    const char* name;
    int clip;
    const char* romaji;
    const char* label;
};

class RomajiTest : public testing::TestWithParam<RomajiCase> {};

TEST_P(RomajiTest, GivesTheHepburnRomajiOfTheClipsKana) {
    EXPECT_EQ(ClipRomaji(GetParam().clip), GetParam().romaji);
    EXPECT_EQ(ClipRomajiLabel(GetParam().clip), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, RomajiTest,
    testing::Values(RomajiCase{"a", 0, "a", "a"}, RomajiCase{"shi", 11, "shi", "shi"},
                    RomajiCase{"chi", 16, "chi", "chi"}, RomajiCase{"tsu", 17, "tsu", "tsu"},
                    RomajiCase{"nu", 22, "nu", "nu"}, RomajiCase{"fu", 27, "fu", "fu"},
                    RomajiCase{"ho", 29, "ho", "ho"}, RomajiCase{"me", 33, "me", "me"},
                    RomajiCase{"ya", 35, "ya", "ya"}, RomajiCase{"ya_column_i", 36, "i", "i"},
                    RomajiCase{"ya_column_e", 38, "e", "e"}, RomajiCase{"yo", 39, "yo", "yo"},
                    RomajiCase{"ro", 44, "ro", "ro"}, RomajiCase{"wa", 45, "wa", "wa"},
                    RomajiCase{"wo", 46, "o", "o (wo)"}, RomajiCase{"n", 47, "n", "n"},
                    RomajiCase{"question", 48, "", ""}, RomajiCase{"below", -1, "", ""},
                    RomajiCase{"after_the_chart", 49, "", ""}),
    [](const testing::TestParamInfo<RomajiCase>& info) { return std::string(info.param.name); });

// Every kana of the chart has romaji; each column's kana share its consonant, but for Hepburn's
// ち "chi" and ふ "fu".
TEST(RomajiChartTest, EveryColumnSharesItsConsonant) {
    const char* const consonants[] = {"", "k", "s", "t", "n", "h", "m", "y", "r"};
    for (int column = 0; column < 9; ++column) {
        for (int row = 0; row < 5; ++row) {
            const int clip = column * 5 + row;
            SCOPED_TRACE(clip);
            const std::string romaji(ClipRomaji(clip));
            ASSERT_FALSE(romaji.empty());
            // The や column's い and え are bare vowels.
            if (column == 7 && (row == 1 || row == 3)) {
                EXPECT_EQ(romaji.size(), 1u);
                continue;
            }
            if (clip != 16 && clip != 27) {
                EXPECT_EQ(romaji.rfind(consonants[column], 0), 0u);
            }
            EXPECT_EQ(romaji.back(), "aiueo"[row]);
        }
    }
}

// Every natural clip's romaji, in clip order from the pause (49) on.
TEST(NaturalClipRomajiTest, GivesEachNaturalClipTheRomajiOfItsKana) {
    const char* const expected[] = {
        "",                                                                   // っ, the pause
        "ga",  "gi",  "gu",  "ge",  "go",  "za",  "ji",  "zu",  "ze",  "zo",  // が ... ぞ
        "da",  "ji",  "zu",  "de",  "do",  "ba",  "bi",  "bu",  "be",  "bo",  // だ ぢ づ ... ぼ
        "pa",  "pi",  "pu",  "pe",  "po",  "vu",                              // ぱ ... ぽ, ヴ
        "kya", "kyu", "kyo", "sha", "shu", "sho", "cha", "chu", "cho",        // きゃ ... ちょ
        "nya", "nyu", "nyo", "hya", "hyu", "hyo", "mya", "myu", "myo",        // にゃ ... みょ
        "rya", "ryu", "ryo", "gya", "gyu", "gyo", "ja",  "ju",  "jo",         // りゃ ... じょ
        "bya", "byu", "byo", "pya", "pyu", "pyo",                             // びゃ ... ぴょ
        "fa",  "fi",  "fe",  "fo",  "ti",  "di",  "tu",  "du",                // ファ ... ドゥ
        "wi",  "we",  "wo",  "she", "je",  "che", "tsa", "tse", "tso",        // ウィ ... ツォ
        "va",  "vi",  "ve",  "vo",  "tsi", "tyu", "dyu", "ye",  "si",  "zi",  // ヴァ ... ズィ
    };
    static_assert(std::size(expected) == NATURAL_CLIP_COUNT);
    for (int clip = NATURAL_CLIP_FIRST; clip < NATURAL_CLIP_END; ++clip) {
        SCOPED_TRACE(clip);
        EXPECT_EQ(NaturalClipRomaji(clip), expected[clip - NATURAL_CLIP_FIRST]);
    }
    EXPECT_EQ(NaturalClipRomaji(NATURAL_CLIP_FIRST - 1), "");
    EXPECT_EQ(NaturalClipRomaji(NATURAL_CLIP_END), "");
}

// Runs of kana beyond single clips: the small tsu, ん before a vowel, the long-vowel mark, both
// scripts, and what is no kana.
TEST(KanaRomajiTest, JoinsTheKanaOfARun) {
    const struct {
        const char32_t* kana;
        const char* romaji;
    } cases[] = {
        {U"しちつふを", "shichitsufuo"},
        {U"きって", "kitte"},
        {U"まっちゃ", "matcha"},
        {U"ホッキョク", "hokkyoku"},
        {U"こんや", "kon'ya"},
        {U"きんえん", "kin'en"},
        {U"さんぽ", "sanpo"},
        {U"ラーメン", "raamen"},
        {U"クァ", "kwa"},
        {U"フュ", "fyu"},
        {U"ヵヶ", "kake"},
        {U"ゐゑ", "ie"},
        {U"ゃ", "ya"},  // a small kana with nothing before it
        {U"ぁ", "a"},
        {U"あっ", "a"},  // a small tsu with no consonant after it
        {U"っあ", "a"},
        {U"か1き", "kaki"},  // no kana: skipped, and no joining across it
        {U"ん1や", "nya"},
        {U"ー", ""},
        {U"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.romaji);
        EXPECT_EQ(KanaRomaji(c.kana), c.romaji);
    }
}

}  // namespace
