// The kanji table from KANJIDIC: every kanji of JIS X 0208 has its readings, runs of kanji are
// read by their on'yomi, a lone kanji by its most common reading.

#include "conversion/kanji_reading.h"

#include <gtest/gtest.h>

#include "conversion/kana_text.h"
#include "tests/conversion/jis_kanji.h"

namespace {

TEST(KanjiTable, HoldsEveryKanjiOfJisX0208WithItsReadings) {
    const std::vector<std::string> kanji = JisX0208Kanji();
    ASSERT_EQ(6355u, kanji.size());  // levels 1 and 2
    for (const std::string& k : kanji) {
        const std::u32string c = DecodeUtf8(k);
        ASSERT_EQ(1u, c.size());
        const std::optional<KanjiReadings> r = LookUpKanji(c[0]);
        ASSERT_TRUE(r.has_value()) << k;
        EXPECT_FALSE(r->inRun.empty()) << k;
        EXPECT_FALSE(r->alone.empty()) << k;
        EXPECT_FALSE(HoldsKanji(r->inRun) || HoldsKanji(r->alone)) << k;
    }
}

TEST(KanjiTable, OnyomiInARunTheCommonReadingAlone) {
    const KanjiReadings bowl = *LookUpKanji(U'丼');
    EXPECT_EQ("とん", bowl.inRun);
    EXPECT_EQ("どんぶり", bowl.alone);  // a kun'yomi that is a word of its own
    const KanjiReadings burst = *LookUpKanji(U'爆');
    EXPECT_EQ("ばく", burst.inRun);
    EXPECT_EQ("ばく", burst.alone);  // its kun'yomi はぜる needs kana after it: the on'yomi
    EXPECT_EQ(std::nullopt, LookUpKanji(U'あ'));
    EXPECT_EQ(std::nullopt, LookUpKanji(U'A'));
}

TEST(KanjiTable, ReadsRunsAndLoneKanjiAndKeepsTheRest) {
    EXPECT_EQ("ばくすい", ReadKanjiFromTable("爆睡"));
    EXPECT_EQ("どんぶり", ReadKanjiFromTable("丼"));
    EXPECT_EQ("ばくばいい", ReadKanjiFromTable("爆買い"));
    EXPECT_EQ("ばくをA b", ReadKanjiFromTable("爆をA b"));
    EXPECT_EQ("", ReadKanjiFromTable(""));
    // 々 is no kanji of the table: it stays for the repeat-mark rule
    EXPECT_EQ("ひ々", ReadKanjiFromTable("日々"));
}

}  // namespace
