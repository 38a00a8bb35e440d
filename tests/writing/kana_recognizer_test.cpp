// The handwriting model trained at build time: held-out distorted strokes of every kana of both
// charts are recognised, in each script; the model file is loaded only through its check.

#include "writing/kana_recognizer.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include "reading/kana_script.h"
#include "res/natural_chart_rc.h"
#include "res/sorone_rc.h"
#include "writing/stroke_distortion.h"

namespace {

// Checks the recogniser against the model file that the build supplies, using strokes from the
// stroke table as handwriting. The accuracy test distorts the strokes of each chart kana, asks for
// the best answer in that kana's script and counts hits per script. The other tests cover the
// choice of script, the empty answers, the refusal of bad files, the model's path and its set of
// kana. Small kana are never answers of their own: FullSizeKana maps them to the full-size kana
// the model holds. A recogniser needs a successful Load before it can answer.
const std::string kModel = SORONE_KANA_MODEL_FOR_TEST;

std::string Utf8(char32_t c) { return QString::fromUcs4(&c, 1).toStdString(); }

// Every kana on a cell of the chart and of the natural-voicing chart, in both scripts.
std::set<char32_t> ChartKana() {
    std::u32string cells;
    auto add = [&](const char* label) {
        // Converted to code points because a label may hold more than one character, and each is
        // to be tested by itself.
        const QList<uint> ucs4 = QString::fromUtf8(label).toUcs4();
        cells.append(ucs4.begin(), ucs4.end());
    };
    for (int k = 0; k < 48; ++k) add(g_chartLabels[k]);
    for (const NaturalChartCell& cell : g_naturalChartCells) add(cell.label);
    // The set drops repeats between the two charts and fixes the order in which the kana are later
    // visited.
    std::set<char32_t> kana(cells.begin(), cells.end());
    for (char32_t c : HiraganaToKatakana(cells)) kana.insert(c);
    return kana;
}

// Not the training's: another seed, wider rotation and offset, narrower slant, and the pace
// and wobble the training never saw.
constexpr StrokeDistortion kHeldOut{0.15, 0.1, 0.8, 1.2, 8.0, 1.0, 2.0, true};
constexpr unsigned kHeldOutSeed = 7;
// With equal seeds the samples could repeat the training's random sequence, so the build stops
// instead.
static_assert(kHeldOutSeed != kTrainingSeed);
constexpr int kSamplesPerKana = 8;

TEST(KanaRecognizer, RecognisesHeldOutWritingOfEveryChartKana) {
    KanaRecognizer recognizer;
    ASSERT_TRUE(recognizer.Load(kModel)) << recognizer.Error();
    // One generator serves all samples, and the kana come in code point order, so a run repeats
    // the same distortions. Adding a kana to a chart changes the samples of those after it.
    std::mt19937 random(kHeldOutSeed);
    std::map<KanaScript, std::pair<int, int>> rightOf;  // script: right, asked
    std::map<char32_t, int> misses;
    for (char32_t kana : ChartKana()) {
        const Strokes strokes = KanaStrokes(kana);
        ASSERT_FALSE(strokes.empty()) << Utf8(kana);
        const KanaScript script = ScriptOf(kana);
        for (int i = 0; i < kSamplesPerKana; ++i) {
            const std::vector<char32_t> best =
                recognizer.Recognize(Distort(strokes, kHeldOut, random), script, 1);
            // A small kana counts as right when its full-size form comes first: for っ the expected
            // answer is つ. An empty answer is a miss.
            const bool right = !best.empty() && best.front() == FullSizeKana(kana);
            rightOf[script].first += right;
            rightOf[script].second += 1;
            if (!right) {
                ++misses[kana];
                if (!best.empty())
                    std::printf("%s as %s\n", Utf8(kana).c_str(), Utf8(best.front()).c_str());
            }
        }
    }
    std::string missed;
    // Builds a list such as "つx3 ", the kana with its number of missed samples, for the failure
    // messages.
    for (const auto& [kana, n] : misses) missed += Utf8(kana) + "x" + std::to_string(n) + " ";
    int right = 0, asked = 0;
    for (const auto& [script, counts] : rightOf) {
        std::printf("%s: %d of %d right\n",
                    script == KanaScript::Hiragana ? "hiragana" : "katakana", counts.first,
                    counts.second);
        // Judged per script, so that a good result in one cannot hide a poor one in the other. Of
        // 640 samples 620.8 would be needed, so 621 must be right.
        EXPECT_GE(counts.first, 0.97 * counts.second) << missed;
        right += counts.first;
        asked += counts.second;
    }
    std::printf("missed: %s\n", missed.c_str());
    // Without this, a script that was never asked would go unnoticed, as the loop above visits
    // only scripts with samples.
    EXPECT_EQ(rightOf.size(), 2u);
    EXPECT_GE(right, 0.97 * asked) << missed;
}

TEST(KanaRecognizer, JudgesAShapeOfBothScriptsByTheScriptAsked) {
    KanaRecognizer recognizer;
    ASSERT_TRUE(recognizer.Load(kModel)) << recognizer.Error();
    struct Case {
        char32_t written;
        KanaScript script;
        char32_t expected;
    };
    // へ and ヘ look alike, so only the script asked can decide between them; the last case shows a
    // small kana answered by its full-size form.
    for (const Case& c :
         {Case{U'へ', KanaScript::Katakana, U'ヘ'}, Case{U'ヘ', KanaScript::Hiragana, U'へ'},
          Case{U'カ', KanaScript::Katakana, U'カ'}, Case{U'っ', KanaScript::Hiragana, U'つ'}}) {
        const std::vector<char32_t> best =
            recognizer.Recognize(KanaStrokes(c.written), c.script, 3);
        ASSERT_FALSE(best.empty()) << Utf8(c.written);
        EXPECT_EQ(best.front(), c.expected) << Utf8(c.written);
        // The script binds the lower-ranked answers too, not just the best one.
        for (char32_t k : best) EXPECT_EQ(ScriptOf(k), c.script);
    }
}

TEST(KanaRecognizer, RecognisesNothingWithoutAModelOrStrokes) {
    KanaRecognizer recognizer;
    EXPECT_FALSE(recognizer.Loaded());
    EXPECT_TRUE(recognizer.Recognize(KanaStrokes(U'あ'), KanaScript::Hiragana).empty());
    ASSERT_TRUE(recognizer.Load(kModel));
    // With the model loaded, the lack of strokes is the only reason left for an empty answer.
    EXPECT_TRUE(recognizer.Recognize({}, KanaScript::Hiragana).empty());
}

// A model file missing, empty, of other bytes, cut short, with a byte changed or added: each is
// refused with a message, and a recogniser that had a model keeps none.
TEST(KanaRecognizer, RefusesAMissingOrDamagedModelFile) {
    std::ifstream in(kModel, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    // Keeps the cuts below within range: substr(36) would throw on a shorter string, and size() -
    // 100 would wrap around.
    ASSERT_GT(good.size(), 1000u);
    std::string flipped = good;
    // Flips a single bit in the middle and leaves the length alone, so the file must be refused
    // for its content, not its size.
    flipped[flipped.size() / 2] ^= 0x20;
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // A file too long by one byte gets the same message as one too short: both differ from the
    // expected length.
    const Case cases[] = {
        {"empty", "", "not a kana model"},
        {"other", "ZINNIA\n" + std::string(200, 'x'), "not a kana model"},
        {"zinnia_alone", good.substr(36), "not a kana model"},
        {"cut", good.substr(0, good.size() - 100), "cut short"},
        {"added", good + "x", "cut short"},
        {"flipped", flipped, "damaged"},
    };
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "kana_model_test";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        const std::string path = (dir / c.name).string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        KanaRecognizer recognizer;
        // A good model goes in first, so the checks below show that a failed Load also discards
        // what was loaded before.
        ASSERT_TRUE(recognizer.Load(kModel));
        EXPECT_FALSE(recognizer.Load(path)) << c.name;
        EXPECT_FALSE(recognizer.Loaded()) << c.name;
        EXPECT_NE(recognizer.Error().find(c.says), std::string::npos)
            << c.name << ": " << recognizer.Error();
        EXPECT_TRUE(recognizer.Recognize(KanaStrokes(U'あ'), KanaScript::Hiragana).empty());
    }
    KanaRecognizer recognizer;
    // No case above uses this name, so the file does not exist in the directory.
    EXPECT_FALSE(recognizer.Load((dir / "none").string()));
    EXPECT_NE(recognizer.Error().find("cannot open"), std::string::npos) << recognizer.Error();
    std::filesystem::remove_all(dir);
}

TEST(KanaModelPath, IsInTheBuildTreeOnlyForAProgramThatRunsFromIt) {
    // A given build directory is used as the prefix; without one the path must be absolute and
    // contain the sorone directory, whatever stands before it.
    EXPECT_EQ(KanaModelPath(std::string("/b")), "/b/writing/kana.model");
    EXPECT_EQ(KanaModelPath(std::nullopt).substr(0, 1), "/");
    EXPECT_NE(KanaModelPath(std::nullopt).find("/sorone/kana.model"), std::string::npos);
}

TEST(ModelKana, HoldsTheFullSizeKanaOfBothScripts) {
    const std::vector<char32_t> kana = ModelKana();
    const std::set<char32_t> set(kana.begin(), kana.end());
    // Equal sizes mean that the list holds no kana twice.
    EXPECT_EQ(set.size(), kana.size());
    for (char32_t c : {U'あ', U'が', U'ぱ', U'ん', U'ゔ', U'ア', U'ヴ', U'ヲ'})
        EXPECT_TRUE(set.count(c)) << Utf8(c);
    for (char32_t c : {U'ぁ', U'っ', U'ャ', U'ヮ', U'ゐ', U'ー'})
        EXPECT_FALSE(set.count(c)) << Utf8(c);
    EXPECT_EQ(FullSizeKana(U'ッ'), U'ツ');
    EXPECT_EQ(FullSizeKana(U'ゃ'), U'や');
    // A kana that is already full-size comes back unchanged, so callers need not test for small
    // ones first.
    EXPECT_EQ(FullSizeKana(U'か'), U'か');
}

}  // namespace
