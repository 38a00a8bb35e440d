// The choice among the dictionary's entries of one spelling that tie in MeCab's connection
// costs: the weights of a reading add up over the words around it (on a made-up table), the
// engine finds the tied entries in MeCab's lattice and what each makes of the line, and the
// shipped weights read a tied word in context while the choice is on and MeCab's entry while it
// is off. UniDic's cases are skipped where it is not installed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "conversion/kana_reading.h"
#include "conversion/kana_text.h"
#include "conversion/reading_choice.h"

namespace {

using Dictionary = KanaReadingEngine::Dictionary;
using Context = ReadingChoiceModel::TiedContext;

// Sorted by feature as bytes, as the build's table is.
constexpr ReadingChoiceModel::Weight kWeights[] = {
    {"t:止め/ヤメ", -1.0f},
    {"t:止め/ヤメ<@noun", 0.5f},
    {"t:止め/ヤメ<を", 3.0f},
    {"t:止め/ヤメ>て", 1.0f},
};

// Many spellings, so that they fall on many of the bits that HasTied looks at first: each is found
// whole, and no other spelling is.
TEST(TiedWeights, EachSpellingWithTiedReadingsIsFoundAndNoOther) {
    std::vector<std::string> features;
    for (char32_t c = U'一'; c < U'一' + 300; ++c)
        features.push_back("t:" + EncodeUtf8({&c, 1}) + (c % 2 ? "め" : "") + "/ヨミ");
    std::sort(features.begin(), features.end());
    std::vector<ReadingChoiceModel::Weight> weights;
    for (const std::string& f : features) weights.push_back({f.c_str(), 1.0f});
    const ReadingChoiceModel model(weights.data(), weights.size());
    for (char32_t c = U'一'; c < U'一' + 300; ++c) {
        const std::string kanji = EncodeUtf8({&c, 1});
        EXPECT_EQ(c % 2 == 0, model.HasTied(kanji)) << kanji;
        EXPECT_EQ(c % 2 == 1, model.HasTied(kanji + "め")) << kanji;
        EXPECT_FALSE(model.HasTied(kanji + "も")) << kanji;
    }
    EXPECT_FALSE(model.HasTied(""));
}

TEST(TiedWeights, AReadingWeighsItsOwnWeightAndThatOfEachThingAroundIt) {
    const ReadingChoiceModel model(kWeights, std::size(kWeights));
    EXPECT_TRUE(model.HasTied("止め"));
    EXPECT_FALSE(model.HasTied("止"));  // a spelling is matched whole, not as a prefix
    EXPECT_FALSE(model.WeighsPaths());  // only tied readings: MeCab's first path stays
    const struct {
        Context context;
        double weight;
    } cases[] = {
        {{"^", "^", "^"}, -1.0},       // alone: its own weight only
        {{"を", "て", "other"}, 3.0},  // -1 + 3 + 1
        {{"酒", "^", "noun"}, -0.5},   // -1 + 0.5
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.weight, model.TiedWeight("止め", "ヤメ", c.context))
            << c.context.before << " " << c.context.after;
    EXPECT_DOUBLE_EQ(0.0, model.TiedWeight("止め", "トメ", {"を", "て", "other"}));
}

std::unique_ptr<KanaReadingEngine> OpenUnidic(bool choice) {
    for (KanaReadingEngine::Options options : KanaReadingEngine::DefaultChoices()) {
        if (options.dictionary != Dictionary::Unidic) continue;
        options.choice = choice;
        return KanaReadingEngine::Open(options);
    }
    return nullptr;
}

TEST(TiedEntries, EachOtherReadingOfATiedWordIsReadIntoTheLine) {
    const std::unique_ptr<KanaReadingEngine> engine = OpenUnidic(false);
    if (!engine) GTEST_SKIP() << "UniDic is not installed";
    // UniDic has 歩兵 as フヒョウ and ホヘイ with the same connection ids.
    const std::vector<KanaReadingEngine::TiedWord> tied = engine->TiedWords("歩兵が進む");
    ASSERT_EQ(1u, tied.size());
    EXPECT_EQ("歩兵", tied[0].surface);
    EXPECT_EQ("^", tied[0].before);
    EXPECT_EQ("が", tied[0].after);
    bool found = false;
    for (const auto& [reading, line] : tied[0].others)
        if (reading == "ホヘイ") {
            found = true;
            EXPECT_EQ("ほへいがすすむ", line);
        }
    EXPECT_TRUE(found) << "the other reading of 歩兵";
    // A line without kanji, or whose words have no tied entries, has none.
    EXPECT_TRUE(engine->TiedWords("すすむ").empty());
}

TEST(TiedChoice, TheShippedWeightsReadATiedWordAndTheChoiceOffKeepsMecabs) {
    const std::unique_ptr<KanaReadingEngine> on = OpenUnidic(true), off = OpenUnidic(false);
    if (!on) GTEST_SKIP() << "UniDic is not installed";
    ASSERT_TRUE(on->Chooses());
    ASSERT_FALSE(off->Chooses());
    EXPECT_EQ("ほへいがすすむ", on->Read("歩兵が進む"));
    EXPECT_EQ("ふひょうがすすむ", off->Read("歩兵が進む"));
}

}  // namespace
