// The stroke table made from KanjiVG: every kana of both charts, in both scripts, has strokes,
// and the counts are the standard ones.

#include "writing/stroke_table.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <string>

#include "reading/kana_script.h"
#include "res/natural_chart_rc.h"
#include "res/sorone_rc.h"

namespace {

std::u32string CodePoints(const char* utf8) {
    const QList<uint> ucs4 = QString::fromUtf8(utf8).toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

std::string Utf8(char32_t c) { return QString::fromUcs4(&c, 1).toStdString(); }

// The standard stroke counts of the 46 kana of each script.
struct CountCase {
    const char* kana;  // UTF-8: the kana, in order, each with its count in counts
    const char* counts;
};
const CountCase kStandardCounts[] = {
    {"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん",
     "3222334132312314211243221314143232332222121231"},
    {"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン",
     "2233323232332223333222241221142322322322213232"},
};

TEST(StrokeTable, KanaHaveTheirStandardStrokeCounts) {
    for (const CountCase& script : kStandardCounts) {
        const std::u32string kana = CodePoints(script.kana);
        const std::string counts = script.counts;
        ASSERT_EQ(kana.size(), counts.size());
        for (std::size_t i = 0; i < kana.size(); ++i)
            EXPECT_EQ(KanaStrokeCount(kana[i]), counts[i] - '0') << Utf8(kana[i]);
    }
}

// A voiced kana is its plain kana and the two ticks of ゛; a half-voiced one adds the circle of
// ゜; a small kana is written as its full-size one.
struct RelatedCase {
    const char* kana;
    const char* base;
    int added;
};
const RelatedCase kRelated[] = {
    {"がぎぐげござじずぜぞだぢづでどばびぶべぼ", "かきくけこさしすせそたちつてとはひふへほ", 2},
    {"ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ", "カキクケコサシスセソタチツテトハヒフヘホウ", 2},
    {"ゔ", "う", 2},
    {"ぱぴぷぺぽパピプペポ", "はひふへほハヒフヘホ", 1},
    {"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ", "あいうえおつやゆよわアイウエオツヤユヨワ", 0},
};

TEST(StrokeTable, VoicedAndSmallKanaFollowTheirBase) {
    EXPECT_EQ(KanaStrokeCount(U'゛'), 2);
    EXPECT_EQ(KanaStrokeCount(U'゜'), 1);
    for (const RelatedCase& row : kRelated) {
        const std::u32string kana = CodePoints(row.kana), base = CodePoints(row.base);
        ASSERT_EQ(kana.size(), base.size()) << row.kana;
        for (std::size_t i = 0; i < kana.size(); ++i)
            EXPECT_EQ(KanaStrokeCount(kana[i]), KanaStrokeCount(base[i]) + row.added)
                << Utf8(kana[i]);
    }
}

// Every character on a cell of the chart and of the natural-voicing chart, as labelled and in
// the katakana view.
TEST(StrokeTable, EveryChartCellHasStrokesInBothScripts) {
    std::u32string cells;
    for (int k = 0; k < 48; ++k) cells += CodePoints(g_chartLabels[k]);
    for (const NaturalChartCell& cell : g_naturalChartCells) cells += CodePoints(cell.label);
    const std::u32string katakana = HiraganaToKatakana(cells);
    ASSERT_GT(cells.size(), 48u + NATURAL_CHART_CELLS);
    for (const std::u32string* text :
         std::initializer_list<const std::u32string*>{&cells, &katakana})
        for (char32_t c : *text) {
            const Strokes strokes = KanaStrokes(c);
            ASSERT_FALSE(strokes.empty()) << Utf8(c);
            EXPECT_EQ(static_cast<int>(strokes.size()), KanaStrokeCount(c));
            for (const Stroke& stroke : strokes) {
                ASSERT_GE(stroke.size(), 2u) << Utf8(c);
                for (const StrokePoint& p : stroke) {
                    EXPECT_TRUE(p.x >= 0 && p.x <= kStrokeBox && p.y >= 0 && p.y <= kStrokeBox)
                        << Utf8(c);
                }
            }
        }
}

TEST(StrokeTable, FollowsThePathsOfTheFile) {
    // あ's first stroke, the bar, starts at (31.01, 33) and ends at (72.38, 30.0) in 03042.svg;
    // its third, the loop, ends lower right of its start.
    const Strokes a = KanaStrokes(U'あ');
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NEAR(a[0].front().x, 31.0, 0.5);
    EXPECT_NEAR(a[0].front().y, 33.0, 0.5);
    EXPECT_NEAR(a[0].back().x, 72.38, 0.5);
    EXPECT_NEAR(a[0].back().y, 30.0, 0.5);
    EXPECT_GT(a[2].back().y, a[2].front().y);
}

TEST(StrokeTable, LacksWhatIsNoKana) {
    for (char32_t c : {U'A', U'日', U'ー', U'\0'}) {
        EXPECT_TRUE(KanaStrokes(c).empty());
        EXPECT_EQ(KanaStrokeCount(c), 0);
    }
}

}  // namespace
