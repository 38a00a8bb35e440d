// The folding that lets a reading written as the kana of the words compare with one written as
// pronounced, as the reading bench and the accuracy floor compare them.

#include "conversion/choice/reading_sets.h"

#include <gtest/gtest.h>

namespace {

TEST(Fold, ReadingsThatSoundTheSameFoldTheSame) {
    const struct {
        const char* written;
        const char* pronounced;
    } cases[] = {
        {"わたしは、がっこうへ。", "わたしわがっこうえ"},
        {"ヴァイオリン", "ゔぁいおりん"},  // a katakana word with ヴ, against its hiragana
        {"ヴィーナス", "ゔぃいなす"},
        {"せんせい", "せんせー"},
        {"おとうと", "おとおと"},
        {"いう", "ゆう"},
        {"っていうの", "ってゆうの"},  // 言う after て, where え before い would fold it as てえう
        {"けいざい", "けえざい"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fold(c.pronounced), Fold(c.written)) << c.written;
    EXPECT_NE(Fold("ばち"), Fold("はち"));  // a voiced kana is another sound
}

}  // namespace
