// The choice among MeCab's best paths through a line: the kinds of evidence a path's reading is
// weighed by (its rank, its cost, the other dictionary's reading, what it changes), and the
// engine, which reads a line by one of MeCab's paths, weighs them only where the other
// dictionary reads the line otherwise, and has no second opinion when its options name none.
// The engine's cases are skipped where UniDic is not installed.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "conversion/kana_reading.h"
#include "conversion/reading_choice.h"

namespace {

using Dictionary = KanaReadingEngine::Dictionary;

struct FeatureCase {
    PathEvidence evidence;
    std::vector<std::string> features;
};

TEST(PathFeatures, TellTheKindsOfEvidenceOfAPathAgainstTheBest) {
    const FeatureCase cases[] = {
        // The best path, and a path that reads the line as the best does, weigh nothing.
        {{0, 0, "かわ", "かわ", "がわ", 1, 1}, {}},
        {{2, 0.7, "かわ", "かわ", "がわ", 2, 1}, {}},
        // Only a voiced head changed, the other dictionary reading as this path does.
        {{1, 0.3, "おがわ", "おかわ", "おがわ", 2, 2},
         {"p:", "r:1", "g:0", "o:same", "d:1", "v:", "n:same"}},
        // The other dictionary reads the line as the best path.
        {{3, 1.5, "にほんご", "にっぽんご", "にっぽんご", 2, 1},
         {"p:", "r:3", "g:2", "o:first", "d:2", "n:more"}},
        // The other dictionary reads it a third way, nearer this path, or nearer the best.
        {{5, 3.0, "いちばしょ", "いちじょう", "いちばしょう", 2, 3},
         {"p:", "r:5", "g:4", "o:nearer", "d:+", "n:fewer"}},
        {{2, 7.0, "いちばしょ", "いちじょう", "いちじょ", 2, 2},
         {"p:", "r:2", "g:+", "o:further", "d:+", "n:same"}},
        // No second opinion: nothing of it.
        {{1, 0.9, "かぜ", "かせ", "", 1, 1}, {"p:", "r:1", "g:1", "d:1", "v:", "n:same"}},
        // As far from the other dictionary's reading as the best is: nothing of it either.
        {{1, 0.9, "あか", "あお", "あい", 1, 1}, {"p:", "r:1", "g:1", "d:1", "n:same"}},
    };
    for (const FeatureCase& c : cases)
        EXPECT_EQ(c.features, PathFeatures(c.evidence))
            << c.evidence.reading << " against " << c.evidence.first;
}

TEST(EditDistance, CountsTheCharactersToInsertDeleteOrReplace) {
    EXPECT_EQ(0u, EditDistance(U"", U""));
    EXPECT_EQ(3u, EditDistance(U"", U"かわい"));
    EXPECT_EQ(1u, EditDistance(U"かわ", U"がわ"));
    EXPECT_EQ(2u, EditDistance(U"にほん", U"にっぽん"));
    EXPECT_EQ(3u, EditDistance(U"abc", U"cab") + 1);
}

// Sorted by feature as bytes, as the build's table is.
constexpr ReadingChoiceModel::Weight kWeights[] = {
    {"c:", -2.0f}, {"o:first", -4.0f}, {"o:same", 3.0f}, {"p:", 0.5f}, {"r:1", 1.0f}, {"r:2", 0.5f},
};
constexpr ReadingChoiceModel::Weight kReaching[] = {
    {"c:", -2.0f},
    {"o:same", 3.0f},
    {"r:1", 1.0f},
    {"reach:", 1.5f},
};
constexpr ReadingChoiceModel::Weight kCostless[] = {{"o:same", 3.0f}};

TEST(ReachableCost, IsWhereTheMostThePathFeaturesGiveNoLongerOutweighTheCost) {
    // The most of each kind (o: 3, r: 1, p: 0.5) against 2 a thousand.
    const ReadingChoiceModel model(kWeights, std::size(kWeights));
    EXPECT_TRUE(model.WeighsPaths());
    EXPECT_DOUBLE_EQ(2.25, model.ReachableCost());
    const std::vector<std::string> most = {"p:", "r:1", "o:same"};
    EXPECT_GT(model.Score(most, 2.2), 0.0);
    EXPECT_LT(model.Score(most, 2.3), 0.0);
    // Bounded by the weights' own reach, or by nothing where cost weighs nothing.
    EXPECT_DOUBLE_EQ(1.5, ReadingChoiceModel(kReaching, std::size(kReaching)).ReachableCost());
    EXPECT_EQ(std::numeric_limits<double>::infinity(),
              ReadingChoiceModel(kCostless, std::size(kCostless)).ReachableCost());
}

std::unique_ptr<KanaReadingEngine> Open(Dictionary dictionary, bool secondOpinion) {
    for (KanaReadingEngine::Options options : KanaReadingEngine::DefaultChoices()) {
        if (options.dictionary != dictionary) continue;
        if (!secondOpinion) options.secondOpinion.reset();
        return KanaReadingEngine::Open(options);
    }
    return nullptr;
}

// Made-up words of one line: each a surface (found in line from where the last ended), the
// dictionary's reading in katakana, and what the rules made of it ("" for a word a rule read with
// the one before it).
struct MadeUpWord {
    const char* surface;
    const char* reading;
    const char* out;
};
std::vector<Word> WordsOf(std::string_view line, std::initializer_list<MadeUpWord> made) {
    std::vector<Word> words;
    std::size_t at = 0;
    for (const MadeUpWord& m : made) {
        Word& w = words.emplace_back();
        at = line.find(m.surface, at);
        w.surface = line.substr(at, std::string_view(m.surface).size());
        at += w.surface.size();
        w.kanji = std::string_view(m.reading) != "";
        w.reading = m.reading;
        w.out = m.out;
        w.joined = w.out.empty();
    }
    return words;
}

TEST(SettledSpans, AreTheUserDictionarysWordsAndWhatTheRulesRead) {
    const std::string_view line = "日本の二本の木を見た";
    const auto user = [](std::string_view w) { return w == "日本"; };
    // 日本 by its spelling, 二本 as a rule reads it (the dictionary reads 本 ほん, the rule ほん
    // with the number, joined): not 木, which the rules leave as the dictionary reads it.
    const std::vector<Word> best = WordsOf(line, {{"日本", "ニホン", "にほん"},
                                                  {"の", "", "の"},
                                                  {"二", "ニ", "にほん"},
                                                  {"本", "ホン", ""},
                                                  {"の", "", "の"},
                                                  {"木", "キ", "き"},
                                                  {"を", "", "を"},
                                                  {"見", "ミ", "み"},
                                                  {"た", "", "た"}});
    const std::vector<SettledSpan> settled = SettledSpans(best, line.data(), user);
    const std::vector<SettledSpan> expected = {{0, 6, "にほん"}, {9, 15, "にほん"}};
    EXPECT_EQ(expected, settled);
    // A word a rule read otherwise on its own is settled too.
    const std::vector<Word> ruled = WordsOf("風", {{"風", "フウ", "かぜ"}});
    EXPECT_EQ((std::vector<SettledSpan>{{0, 3, "かぜ"}}),
              SettledSpans(ruled, ruled[0].surface.data(), user));
    // A word the dictionary reads and the rules leave, or one the user dictionary lacks, is not.
    const std::vector<Word> plain = WordsOf("木", {{"木", "キ", "き"}});
    EXPECT_TRUE(SettledSpans(plain, plain[0].surface.data(), user).empty());
    EXPECT_TRUE(SettledSpans(best, line.data(), [](std::string_view) { return false; }).size() ==
                1);
}

struct KeepCase {
    const char* what;
    std::vector<Word> words;
    bool keeps;
};

TEST(KeepsSettled, OnlyAPathThatCutsAndReadsTheSettledStretchesAlike) {
    const std::string_view line = "日本の二本の木";
    const std::vector<SettledSpan> settled = {{0, 6, "にほん"}, {9, 15, "にほん"}};
    const KeepCase cases[] = {
        {"as the best",
         WordsOf(line, {{"日本", "ニホン", "にほん"},
                        {"の", "", "の"},
                        {"二", "ニ", "にほん"},
                        {"本", "ホン", ""},
                        {"の", "", "の"},
                        {"木", "キ", "こ"}}),
         true},
        {"in two words read alike",
         WordsOf(line, {{"日", "ニ", "に"},
                        {"本", "ホン", "ほん"},
                        {"の", "", "の"},
                        {"二", "ニ", "にほん"},
                        {"本", "ホン", ""},
                        {"の", "", "の"},
                        {"木", "キ", "き"}}),
         true},
        {"read otherwise",
         WordsOf(line, {{"日本", "ニッポン", "にっぽん"},
                        {"の", "", "の"},
                        {"二", "ニ", "にほん"},
                        {"本", "ホン", ""},
                        {"の", "", "の"},
                        {"木", "キ", "き"}}),
         false},
        {"cut across",
         WordsOf(line, {{"日", "ヒ", "ひ"},
                        {"本の", "ホンノ", "ほんの"},
                        {"二", "ニ", "にほん"},
                        {"本", "ホン", ""},
                        {"の", "", "の"},
                        {"木", "キ", "き"}}),
         false},
        {"the rule's stretch cut otherwise",
         WordsOf(line, {{"日本", "ニホン", "にほん"},
                        {"の", "", "の"},
                        {"二本", "ニホン", "にほん"},
                        {"の", "", "の"},
                        {"木", "キ", "き"}}),
         true},
        {"the rule's stretch read otherwise",
         WordsOf(line, {{"日本", "ニホン", "にほん"},
                        {"の", "", "の"},
                        {"二", "ニ", "に"},
                        {"本", "モト", "もと"},
                        {"の", "", "の"},
                        {"木", "キ", "き"}}),
         false},
    };
    for (const KeepCase& c : cases)
        EXPECT_EQ(c.keeps, KeepsSettled(c.words, line.data(), settled)) << c.what;
    EXPECT_TRUE(KeepsSettled(cases[2].words, line.data(), {})) << "nothing settled";
}

TEST(PathChoice, EachDictionaryIsTheOthersSecondOpinion) {
    const std::vector<KanaReadingEngine::Options> choices = KanaReadingEngine::DefaultChoices();
    ASSERT_EQ(2u, choices.size());
    for (const KanaReadingEngine::Options& options : choices) {
        ASSERT_TRUE(options.secondOpinion);
        EXPECT_NE(options.dictionary, options.secondOpinion->dictionary);
        EXPECT_FALSE(options.secondOpinion->secondOpinion)
            << "a second opinion has none of its own";
    }
    const std::unique_ptr<KanaReadingEngine> unidic = Open(Dictionary::Unidic, true);
    if (!unidic) GTEST_SKIP() << "UniDic is not installed";
    ASSERT_TRUE(unidic->SecondOpinion());
    EXPECT_STREQ("IPA dictionary", unidic->SecondOpinion()->DictionaryName());
    EXPECT_FALSE(unidic->SecondOpinion()->SecondOpinion());
    EXPECT_FALSE(Open(Dictionary::Unidic, false)->SecondOpinion());
}

TEST(PathChoice, ALineIsReadByOneOfMecabsPathsAndByTheBestWhereTheDictionariesAgree) {
    const std::unique_ptr<KanaReadingEngine> engine = Open(Dictionary::Unidic, true);
    if (!engine) GTEST_SKIP() << "UniDic is not installed";
    ASSERT_TRUE(engine->SecondOpinion());
    const std::unique_ptr<KanaReadingEngine> alone = Open(Dictionary::Unidic, false);
    int agreed = 0;
    for (const char* line : {"川の向こうに小川が流れている", "一番上の棚に置いた", "日本語を話す",
                             "上手な人が下手に出る", "今日は風が強い", "市場で魚を買った",
                             "生物の授業で生物を見た", "明日は雨が降るらしい"}) {
        const std::vector<KanaReadingEngine::Candidate> candidates = engine->ReadCandidates(line);
        ASSERT_FALSE(candidates.empty()) << line;
        const std::string reading = engine->Read(line);
        EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(),
                                [&](const auto& c) { return c.reading == reading; }))
            << line << ": " << reading;
        // Without a second opinion, the best path.
        EXPECT_EQ(candidates[0].reading, alone->Read(line)) << line;
        if (engine->SecondOpinion()->Read(line) == candidates[0].reading) {
            ++agreed;
            EXPECT_EQ(candidates[0].reading, reading) << line;
        }
    }
    EXPECT_GT(agreed, 0) << "no line the dictionaries read alike";
}

TEST(PathChoice, NoPathReadsOtherwiseWhatTheUserDictionaryOrARuleSettles) {
    const std::unique_ptr<KanaReadingEngine> engine = Open(Dictionary::Unidic, true);
    if (!engine) GTEST_SKIP() << "UniDic is not installed";
    struct Settled {
        const char* line;
        const char* reading;  // of a stretch that the best path settles
    };
    // 日本 and 明日 by the user dictionary; 風 with nothing before it, 猫の額 and 二本 by the
    // rules.
    const Settled cases[] = {
        {"日本の首都に行く", "にほん"},   {"明日は雨が降る", "あした"},
        {"風が強い日に出かけた", "かぜ"}, {"猫の額ほどの庭がある", "ねこのひたい"},
        {"鉛筆を二本買った", "にほん"},
    };
    for (const Settled& c : cases) {
        const std::vector<KanaReadingEngine::Candidate> candidates = engine->ReadCandidates(c.line);
        ASSERT_FALSE(candidates.empty()) << c.line;
        EXPECT_NE(std::string::npos, candidates[0].reading.find(c.reading)) << c.line;
        for (const KanaReadingEngine::Candidate& candidate : candidates)
            EXPECT_NE(std::string::npos, candidate.reading.find(c.reading))
                << c.line << ": " << candidate.reading;
    }
}

}  // namespace
