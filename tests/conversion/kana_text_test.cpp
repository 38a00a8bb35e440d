// Character conversions of the reading engine.

#include "conversion/kana_text.h"

#include <gtest/gtest.h>

namespace {

TEST(KatakanaToHiragana, KeepsWhatCp932HasOnlyInKatakana) {
    EXPECT_EQ("ヴぁヵヶーんゝ", KatakanaToHiragana("ヴァヵヶーンヽ"));
}

}  // namespace
