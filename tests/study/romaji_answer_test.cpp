// Which typed romaji answer each kana of the reading drill: every study kana's full list of
// accepted spellings, in hiragana and katakana alike, and what is ignored in what is typed.
#include "study/romaji_answer.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "conversion/kana_text.h"
#include "study/study_item.h"

namespace {

// Each line: a kana, then every spelling accepted for it.
constexpr const char* kSpellings[] = {
    "あ a",
    "い i",
    "う u",
    "え e",
    "お o",
    "か ka",
    "き ki",
    "く ku",
    "け ke",
    "こ ko",
    "さ sa",
    "し shi si",
    "す su",
    "せ se",
    "そ so",
    "た ta",
    "ち chi ti",
    "つ tsu tu",
    "て te",
    "と to",
    "な na",
    "に ni",
    "ぬ nu",
    "ね ne",
    "の no",
    "は ha",
    "ひ hi",
    "ふ fu hu",
    "へ he",
    "ほ ho",
    "ま ma",
    "み mi",
    "む mu",
    "め me",
    "も mo",
    "や ya",
    "ゆ yu",
    "よ yo",
    "ら ra",
    "り ri",
    "る ru",
    "れ re",
    "ろ ro",
    "わ wa",
    "を o wo",
    "ん n nn",
    "が ga",
    "ぎ gi",
    "ぐ gu",
    "げ ge",
    "ご go",
    "ざ za",
    "じ ji zi",
    "ず zu",
    "ぜ ze",
    "ぞ zo",
    "だ da",
    "ぢ ji di zi",
    "づ zu du",
    "で de",
    "ど do",
    "ば ba",
    "び bi",
    "ぶ bu",
    "べ be",
    "ぼ bo",
    "ぱ pa",
    "ぴ pi",
    "ぷ pu",
    "ぺ pe",
    "ぽ po",
    "きゃ kya",
    "きゅ kyu",
    "きょ kyo",
    "しゃ sha shya sya",
    "しゅ shu shyu syu",
    "しょ sho shyo syo",
    "ちゃ cha chya cya tya",
    "ちゅ chu chyu cyu tyu",
    "ちょ cho chyo cyo tyo",
    "にゃ nya",
    "にゅ nyu",
    "にょ nyo",
    "ひゃ hya",
    "ひゅ hyu",
    "ひょ hyo",
    "みゃ mya",
    "みゅ myu",
    "みょ myo",
    "りゃ rya",
    "りゅ ryu",
    "りょ ryo",
    "ぎゃ gya",
    "ぎゅ gyu",
    "ぎょ gyo",
    "じゃ ja jya zya",
    "じゅ ju jyu zyu",
    "じょ jo jyo zyo",
    "びゃ bya",
    "びゅ byu",
    "びょ byo",
    "ぴゃ pya",
    "ぴゅ pyu",
    "ぴょ pyo",
};

// The spellings are a set, so comparing them with the accepted list ignores order. Order has a
// test of its own below.
struct Row {
    std::u32string kana;
    std::set<std::string> spellings;
};

// Splits each line at its spaces: the first word is the kana and the rest are spellings, so "し shi
// si" becomes し with {shi, si}.
std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const char* line : kSpellings) {
        std::istringstream in(line);
        std::string kana, spelling;
        in >> kana;
        Row row{DecodeUtf8(kana), {}};
        while (in >> spelling) row.spellings.insert(spelling);
        rows.push_back(row);
    }
    return rows;
}

// The two scripts lie 0x60 apart in Unicode: し U+3057 becomes シ U+30B7. The range takes in the
// small kana, so both characters of きゃ are shifted to give キャ. The argument is a copy, and the
// caller's string stays as it was.
std::u32string Katakana(std::u32string kana) {
    for (char32_t& c : kana)
        if (c >= U'ぁ' && c <= U'ゖ') c += 0x60;
    return kana;
}

TEST(RomajiAnswerTest, EveryKanaAcceptsExactlyItsSpellingsInBothScripts) {
    for (const Row& row : Rows()) {
        for (const std::u32string& kana : {row.kana, Katakana(row.kana)}) {
            const std::vector<std::string> accepted = AcceptedRomaji(kana);
            // Equal sets mean that no spelling is missing and none is extra. A set hides repeats,
            // which is why the length of the list is compared as well.
            EXPECT_EQ(std::set<std::string>(accepted.begin(), accepted.end()), row.spellings)
                << EncodeUtf8(kana);
            EXPECT_EQ(accepted.size(), row.spellings.size())
                << "listed twice: " << EncodeUtf8(kana);
            // Asks the matching function too, so that it can't drift from the list.
            for (const std::string& s : row.spellings) EXPECT_TRUE(IsAcceptedRomaji(kana, s)) << s;
        }
    }
}

TEST(RomajiAnswerTest, HepburnIsListedFirstAndIsTheItemsRomaji) {
    for (const StudyItem& item : StudyItems()) {
        const std::vector<std::string> accepted = AcceptedRomaji(item.kana);
        ASSERT_FALSE(accepted.empty()) << item.key;
        // The first entry has to be the very spelling stored with the item, so for し it is shi and
        // not si. The table's sets can't show this.
        EXPECT_EQ(accepted.front(), item.romaji) << item.key;
    }
}

TEST(RomajiAnswerTest, TheTableCoversEveryStudyKana) {
    std::set<std::u32string> listed;
    for (const Row& row : Rows()) listed.insert(row.kana);
    for (const StudyItem& item : StudyItems())
        if (item.script == StudyScript::Hiragana) {
            EXPECT_TRUE(listed.count(item.kana)) << item.key;
        }
    // The items hold each kana in both scripts, so the table must have half as many rows: its 104
    // kana go with 208 items. Together with the loop above, this also catches a row for a kana
    // that is not studied.
    EXPECT_EQ(listed.size(), StudyItems().size() / 2);
}

TEST(RomajiAnswerTest, CaseSpacesAndFullWidthLettersAreIgnored) {
    // Spaces, tabs and the full-width space U+3000 are dropped wherever they stand, even inside a
    // word as in " s h i ", but a line break is not, so "ka\n" is refused. A hyphen or a doubled
    // letter also counts as a wrong answer, and wo is right for を only, not for お.
    const struct {
        const char* kana;
        const char* typed;
        bool accepted;
    } cases[] = {
        {"し", "SHI", true},      {"し", " s h i ", true},   {"し", "Ｓｈｉ", true},
        {"し", "ｓｉ", true},     {"し", "shi\u3000", true}, {"し", "\tsi", true},
        {"ん", "NN", true},       {"ん", "m", false},        {"し", "chi", false},
        {"し", "", false},        {"し", "shii", false},     {"し", "sh-i", false},
        {"を", "WO", true},       {"お", "wo", false},       {"ちゃ", "Cha", true},
        {"ちゃ", "chiya", false}, {"きゃ", "kiya", false},   {"か", "ka\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptedRomaji(DecodeUtf8(c.kana), c.typed), c.accepted)
            << c.kana << " '" << c.typed << "'";
}

TEST(RomajiAnswerTest, WhatIsNoStudyKanaAcceptsNothing) {
    // Besides empty, Latin and kanji text, these are near misses: a small っ alone, a valid pair
    // with one kana too many, and a small ゃ after a kana it doesn't pair with.
    for (const char* kana : {"", "a", "っ", "きゃあ", "かゃ", "漢"})
        EXPECT_TRUE(AcceptedRomaji(DecodeUtf8(kana)).empty()) << kana;
}

}  // namespace
