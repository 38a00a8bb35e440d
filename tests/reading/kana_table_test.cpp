/*
 * Checks the table that maps two-byte CP932 kana codes to clip numbers, and the lookup that
 * searches it. The parameterised test asks FindKanaSound for single codes, both present and
 * absent, while the other tests walk g_kanaSounds directly to pin its size, row order, repeated
 * codes and range of clips. Row order matters because a code that stands twice is answered from
 * its first row.
 */
#include "reading/kana_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

struct LookupCase {
    const char* name;
    unsigned code;  // the two CP932 bytes, first byte high
    int clip;       // -1: not in the table
};

class KanaLookup : public testing::TestWithParam<LookupCase> {};

// The code is split into the two bytes the lookup takes: 0x82A2 becomes 0x82 and 0xA2. That code,
// い, has rows for clips 1 and 36, and the expected answer is 1.
TEST_P(KanaLookup, GivesTheClipOfItsChartKana) {
    const LookupCase& c = GetParam();
    EXPECT_EQ(FindKanaSound(static_cast<BYTE>(c.code >> 8), static_cast<BYTE>(c.code & 0xFF)),
              c.clip);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KanaLookup,
    testing::Values(
        LookupCase{"a", 0x82A0, 0}, LookupCase{"ga", 0x82AA, 5}, LookupCase{"pa", 0x82CF, 25},
        LookupCase{"katakana_vu", 0x8394, 2}, LookupCase{"small_tsu", 0x82C1, 17},
        LookupCase{"small_katakana_tsu", 0x8362, 17}, LookupCase{"small_ya", 0x82E1, 35},
        LookupCase{"i_first_row", 0x82A2, 1}, LookupCase{"katakana_i_first_row", 0x8343, 1},
        LookupCase{"e_first_row", 0x82A6, 3}, LookupCase{"wi", 0x82EE, 36},
        LookupCase{"katakana_wi", 0x8390, 36}, LookupCase{"we", 0x82EF, 38},
        LookupCase{"katakana_we", 0x8391, 38}, LookupCase{"n", 0x82F1, 47},
        LookupCase{"katakana_n", 0x8393, 47}, LookupCase{"wo", 0x82F0, 46},
        LookupCase{"katakana_po", 0x837C, 29}, LookupCase{"dzu", 0x82C3, 17},
        // Not in the table.
        LookupCase{"small_wa", 0x82EC, -1}, LookupCase{"small_katakana_wa", 0x838E, -1},
        LookupCase{"small_ka", 0x8395, -1}, LookupCase{"small_ke", 0x8396, -1},
        LookupCase{"long_vowel_mark", 0x815B, -1}, LookupCase{"ideographic_comma", 0x8141, -1},
        LookupCase{"ideographic_full_stop", 0x8142, -1}, LookupCase{"full_width_space", 0x8140, -1},
        LookupCase{"full_width_question", 0x8148, -1}, LookupCase{"full_width_A", 0x8260, -1},
        LookupCase{"full_width_0", 0x824F, -1}, LookupCase{"kanji_nichi", 0x93FA, -1},
        LookupCase{"lead_byte_then_A", 0x8241, -1}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(KanaTable, HoldsEachCharacterOnceButTheRepeatedYaColumnVowels) {
    // 169 rows of two-byte codes; い, え, イ and エ are the only codes that stand twice.
    std::multiset<unsigned> codes;
    for (const KANA_SOUND& row : g_kanaSounds) {
        // Has to hold before p[1] is read below, hence ASSERT rather than EXPECT.
        ASSERT_EQ(std::strlen(row.code), 2u);
        ASSERT_GE(row.clip, 0);
        ASSERT_LE(row.clip, 47);
        // Plain char may be signed, and a byte such as 0x82 would then turn negative and spoil the
        // combined code.
        const auto* p = reinterpret_cast<const unsigned char*>(row.code);
        codes.insert((unsigned{p[0]} << 8) | p[1]);
    }
    EXPECT_EQ(codes.size(), 169u);
    std::set<unsigned> distinct(codes.begin(), codes.end());
    // Four codes stand twice, so 169 - 4 = 165 remain.
    EXPECT_EQ(distinct.size(), 165u);
    for (unsigned twice : {0x82A2u, 0x82A6u, 0x8343u, 0x8347u}) EXPECT_EQ(codes.count(twice), 2u);
}

TEST(KanaTable, StoresHiraganaBlockThenKatakanaBlock) {
    // The block boundary, and the や-column rows that the first-match rule never reaches.
    EXPECT_STREQ(g_kanaSounds[0].code, "\x82\xA0");    // あ
    // The hiragana block takes rows 0 to 83 and the katakana block rows 84 to 168: 84 + 85 = 169.
    EXPECT_STREQ(g_kanaSounds[83].code, "\x82\xF1");   // ん
    EXPECT_STREQ(g_kanaSounds[84].code, "\x83\x41");   // ア
    EXPECT_STREQ(g_kanaSounds[89].code, "\x83\x94");   // ヴ
    EXPECT_STREQ(g_kanaSounds[168].code, "\x83\x93");  // ン
    // Clips 36 and 38 are shared with the second rows of い, イ, え and エ, so losing one of those
    // rows would change a count here though no lookup would notice.
    int seen36 = 0, seen38 = 0;
    for (const KANA_SOUND& row : g_kanaSounds) {
        if (row.clip == 36) ++seen36;
        if (row.clip == 38) ++seen38;
    }
    EXPECT_EQ(seen36, 4);  // い ゐ イ ヰ
    EXPECT_EQ(seen38, 4);  // え ゑ エ ヱ
}

TEST(KanaTable, EveryKanaClipIsReachableFromSomeRow) {
    std::set<int> clips;
    for (const KANA_SOUND& row : g_kanaSounds) clips.insert(row.clip);
    // Clips lie between 0 and 47, as checked above, so 48 different numbers mean that none is left
    // out.
    EXPECT_EQ(clips.size(), 48u);
}

}  // namespace
