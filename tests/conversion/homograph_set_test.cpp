// The homograph set's scorer: which part of a whole sentence's reading a target kanji got, and
// whether that is the reading the set expects, on a small made-up set read by a fake reader.

#include "conversion/choice/homograph_set.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "conversion/choice/reading_sets.h"
#include "temp_folder.h"

namespace {

using Words = std::vector<std::pair<std::string, std::string>>;  // surface, reading

// Segments over the words joined, as the engine cuts a sentence.
std::vector<ReadingSegment> Segments(const Words& words) {
    std::vector<ReadingSegment> segments;
    std::size_t offset = 0;
    for (const auto& [surface, reading] : words) {
        segments.push_back({offset, surface.size(), reading, false});
        offset += surface.size();
    }
    return segments;
}

// A fake reader of the fixture's sentences, which reads 外国人's 人 wrongly on purpose (ひと).
const std::map<std::string, Words>& FakeReadings() {
    static const std::map<std::string, Words> readings = {
        {"机の上に本がある。",
         {{"机", "つくえ"},
          {"の", "の"},
          {"上", "うえ"},
          {"に", "に"},
          {"本", "ほん"},
          {"が", "が"},
          {"ある", "ある"},
          {"。", "。"}}},
        {"歴史上の人物に会う。",
         {{"歴史上", "れきしじょう"},
          {"の", "の"},
          {"人物", "じんぶつ"},
          {"に", "に"},
          {"会う", "あう"},
          {"。", "。"}}},
        {"外国人の友達と取り扱い店へ行く。",
         {{"外国", "がいこく"},
          {"人", "ひと"},
          {"の", "の"},
          {"友達", "ともだち"},
          {"と", "と"},
          {"取り扱い店", "とりあつかいてん"},
          {"へ", "へ"},
          {"行く", "いく"},
          {"。", "。"}}},
        {"上半身を起こす。",
         {{"上半身", "じょうはんしん"}, {"を", "を"}, {"起こす", "おこす"}, {"。", "。"}}},
    };
    return readings;
}

TEST(HomographSet, ScoresEachTargetOfTheFixtureByTheWordsThatHoldIt) {
    std::vector<HomographSentence> sentences;
    std::string error;
    ASSERT_TRUE(ReadHomographSet(SORONE_TEST_DATA_DIR "/homograph_fixture.txt", sentences, error))
        << error;
    struct Expected {
        const char* id;
        const char* kanji;
        const char* word;
        const char* part;
        bool right;
    };
    const Expected expected[] = {
        {"TEST_0001", "上", "上", "うえ", true},
        {"TEST_0002", "上", "歴史上", "れきしじょう", true},  // its end
        {"TEST_0002", "人", "人物", "じんぶつ", true},        // its start
        {"TEST_0003", "人", "人", "ひと", false},             // read wrongly
        {"TEST_0003", "店", "取り扱い店", "てん", true},      // after the kana
        {"TEST_0004", "上", "上半身", "じょうはんしん", true},
    };
    std::size_t next = 0;
    for (const HomographSentence& sentence : sentences) {
        const auto words = FakeReadings().find(sentence.text);
        ASSERT_NE(words, FakeReadings().end()) << sentence.text;
        const std::vector<ReadingSegment> segments = Segments(words->second);
        for (const HomographTarget& target : sentence.targets) {
            ASSERT_LT(next, std::size(expected));
            const Expected& e = expected[next++];
            SCOPED_TRACE(sentence.id + " " + target.kanji);
            EXPECT_EQ(sentence.id, e.id);
            EXPECT_EQ(target.kanji, e.kanji);
            const TargetReading got = ReadingOfTarget(sentence.text, segments, target);
            EXPECT_EQ(got.word, e.word);
            EXPECT_EQ(got.part, e.part);
            EXPECT_EQ(got.right, e.right);
        }
    }
    EXPECT_EQ(next, std::size(expected));
}

TEST(HomographSet, TheTargetsShareOfARunOfKanjiIsWhereItStands) {
    const struct {
        Words words;
        std::size_t offset;  // bytes
        const char* expected;
        bool right;
    } cases[] = {
        {{{"大上段", "だいじょうだん"}}, 3, "ジョウ", true},  // inside the run
        {{{"大上段", "だいじょうだん"}}, 3, "だい", false},   // the run's start is not its share
        {{{"大上段", "だいじょうだん"}}, 0, "じょう", false},
        {{{"上", "かみ"}, {"に", "に"}}, 0, "うえ", false},
        {{{"上", "じょう"}}, 0, "ジョウ", true},         // katakana and hiragana fold alike
        {{{"上がる", "のぼる"}}, 0, "のぼ", true},       // kana not in the reading: one run
        {{{"上", ""}, {"に", "に"}}, 0, "うえ", false},  // a word that reads nothing
    };
    for (const auto& c : cases) {
        std::string text;
        for (const auto& word : c.words) text += word.first;
        SCOPED_TRACE(text + " " + c.expected);
        // The set folds what it expects as it reads it.
        const HomographTarget target{c.offset, "上", Fold(c.expected)};
        EXPECT_EQ(ReadingOfTarget(text, Segments(c.words), target).right, c.right);
    }
}

TEST(HomographSet, ALineNotOfTheFormatIsNamed) {
    const char* lines[] = {
        "T_1:机の上\t1:上:うえ",  // 上 is character 2
        "T_1:机の上\t9:上:うえ",  // past the end
        "T_1:机の上\t2:上:",      // no reading
        "T_1:机の上\tx:上:うえ",  // no offset
        "T_1:机の上",             // no target
        "机の上\t2:上:うえ",      // no ID
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        TempFolder folder("homograph");
        const std::string path = folder.Path() + "/set.txt";
        std::ofstream(path) << "# a comment\n" << line << "\n";
        std::vector<HomographSentence> sentences;
        std::string error;
        EXPECT_FALSE(ReadHomographSet(path, sentences, error));
        EXPECT_NE(error.find("set.txt:2: "), std::string::npos) << error;
        EXPECT_FALSE(IsHomographSet(path));
    }
}

TEST(HomographSet, IsToldFromTheOtherSets) {
    EXPECT_TRUE(IsHomographSet(SORONE_TEST_DATA_DIR "/homograph_fixture.txt"));
    EXPECT_FALSE(IsHomographSet(SORONE_TEST_DATA_DIR "/ita_corpus_ruby.txt"));
    EXPECT_FALSE(IsHomographSet(SORONE_TEST_DATA_DIR "/jsut_basic5000_kana.txt"));
    EXPECT_FALSE(IsHomographSet(SORONE_TEST_DATA_DIR "/no_such_file.txt"));
}

// The set the bench measures is of the format whole (it is not scored here).
TEST(HomographSet, TheSetOfTheBenchReadsWhole) {
    std::vector<HomographSentence> sentences;
    std::string error;
    ASSERT_TRUE(
        ReadHomographSet(SORONE_TEST_DATA_DIR "/gsd_kanji_homographs.txt", sentences, error))
        << error;
    std::size_t targets = 0;
    for (const HomographSentence& s : sentences) targets += s.targets.size();
    EXPECT_EQ(sentences.size(), 1557u);
    EXPECT_EQ(targets, 1922u);
}

}  // namespace
