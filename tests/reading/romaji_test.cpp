#include "reading/romaji.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
