// The check of written strokes against the stroke table: count, order and direction.

#include "writing/stroke_check.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <algorithm>
#include <cmath>
#include <random>

#include "reading/kana_script.h"
#include "res/sorone_rc.h"
#include "writing/stroke_distortion.h"

namespace {

std::string Utf8(char32_t c) { return QString::fromUcs4(&c, 1).toStdString(); }

std::vector<char32_t> ChartKanaOfBothScripts() {
    std::vector<char32_t> kana;
    for (int k = 0; k < 48; ++k) {
        const char32_t c = QString::fromUtf8(g_chartLabels[k]).toUcs4().front();
        kana.push_back(c);
        kana.push_back(HiraganaToKatakana(c));
    }
    return kana;
}

Strokes Reversed(Strokes strokes, std::size_t i) {
    std::reverse(strokes[i].begin(), strokes[i].end());
    return strokes;
}

double EndsApart(const Stroke& s) {
    return std::hypot(s.back().x - s.front().x, s.back().y - s.front().y);
}

// Written as the table has it, small in a corner, or by an unsteady hand: right.
TEST(CheckStrokes, TakesTheStrokeOrderAsRightWrittenAnywhereAndUnsteadily) {
    constexpr StrokeDistortion kUnsteady{0.08, 0.08, 0.9, 1.1, 4.0, 0.6, 1.0, true};
    std::mt19937 random(3);
    for (char32_t kana : ChartKanaOfBothScripts()) {
        const Strokes reference = KanaStrokes(kana);
        Strokes small = reference;
        for (Stroke& s : small)
            for (StrokePoint& p : s) p = {5 + p.x * 0.3, 70 + p.y * 0.3};
        for (const Strokes& written : {reference, small, Distort(reference, kUnsteady, random)}) {
            const StrokeCheck check = CheckStrokes(written, reference);
            EXPECT_EQ(check.fault, StrokeFault::None) << Utf8(kana) << " stroke " << check.stroke;
        }
    }
}

// Any two strokes one after the other written the other way round: an order fault that names
// them; any stroke with its ends apart written backwards: a direction fault that names it.
TEST(CheckStrokes, FindsEveryOrderAndDirectionFaultOfTheCharts) {
    for (char32_t kana : ChartKanaOfBothScripts()) {
        const Strokes reference = KanaStrokes(kana);
        for (std::size_t i = 0; i + 1 < reference.size(); ++i) {
            Strokes swapped = reference;
            std::swap(swapped[i], swapped[i + 1]);
            const StrokeCheck check = CheckStrokes(swapped, reference);
            EXPECT_EQ(check.fault, StrokeFault::Order)
                << Utf8(kana) << " strokes " << i + 1 << ", " << i + 2;
            EXPECT_EQ(check.stroke, static_cast<int>(i + 1)) << Utf8(kana);
            EXPECT_EQ(check.before, static_cast<int>(i)) << Utf8(kana);
        }
        for (std::size_t i = 0; i < reference.size(); ++i) {
            if (EndsApart(reference[i]) < 15) continue;  // a loop or a dot: either way is the same
            const StrokeCheck check = CheckStrokes(Reversed(reference, i), reference);
            EXPECT_EQ(check.fault, StrokeFault::Direction) << Utf8(kana) << " stroke " << i + 1;
            EXPECT_EQ(check.stroke, static_cast<int>(i)) << Utf8(kana);
        }
    }
}

TEST(CheckStrokes, ReportsAWrongCountFirst) {
    const Strokes a = KanaStrokes(U'あ');
    struct Case {
        Strokes written;
        StrokeFault fault;
        int drawn;
    };
    const Case cases[] = {
        {{}, StrokeFault::TooFew, 0},
        {{a[1], a[0]}, StrokeFault::TooFew, 2},
        {{a[0], a[1], a[2], a[2]}, StrokeFault::TooMany, 4},
    };
    for (const Case& c : cases) {
        const StrokeCheck check = CheckStrokes(c.written, a);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.drawn, c.drawn);
        EXPECT_EQ(check.expected, 3);
    }
}

// The faults a learner makes on the kana whose order is known to trip learners up.
TEST(CheckStrokes, NamesTheFaultsOfKanaLearnersConfuse) {
    struct Case {
        char32_t kana;
        std::vector<int> order;  // the reference strokes in the order written (0-based)
        int reversed;            // the written stroke drawn backwards, or -1
        StrokeFault fault;
        int stroke, before;
    };
    const Case cases[] = {
        {U'ツ', {1, 0, 2}, -1, StrokeFault::Order, 1, 0},      // the two ticks the other way
        {U'シ', {0, 1, 2}, 2, StrokeFault::Direction, 2, -1},  // the rising stroke drawn down
        {U'ソ', {0, 1}, 1, StrokeFault::Direction, 1, -1},     // the sweep drawn upwards
        {U'ン', {0, 1}, 0, StrokeFault::Direction, 0, -1},     // the tick drawn up
        {U'を', {1, 0, 2}, -1, StrokeFault::Order, 1, 0},
        {U'き', {2, 0, 1, 3}, -1, StrokeFault::Order, 2, 0},  // the long stroke first
        {U'ふ', {0, 1, 2, 3}, -1, StrokeFault::None, -1, -1},
    };
    for (const Case& c : cases) {
        const Strokes reference = KanaStrokes(c.kana);
        Strokes written;
        for (int j : c.order) written.push_back(reference[static_cast<std::size_t>(j)]);
        if (c.reversed >= 0) written = Reversed(written, static_cast<std::size_t>(c.reversed));
        const StrokeCheck check = CheckStrokes(written, reference);
        EXPECT_EQ(check.fault, c.fault) << Utf8(c.kana);
        EXPECT_EQ(check.stroke, c.stroke) << Utf8(c.kana);
        EXPECT_EQ(check.before, c.before) << Utf8(c.kana);
        ASSERT_EQ(check.paired.size(), c.order.size());
        for (std::size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(check.paired[i], c.order[i]) << Utf8(c.kana);
    }
}

TEST(StrokeDirection, IsTheMoveFromStartToEnd) {
    struct Case {
        Stroke stroke;
        StrokeWay way;
    };
    const Case cases[] = {
        {{{0, 0}, {10, 2}}, StrokeWay::LeftToRight}, {{{10, 0}, {0, 3}}, StrokeWay::RightToLeft},
        {{{0, 0}, {2, 10}}, StrokeWay::TopToBottom}, {{{5, 10}, {4, 0}}, StrokeWay::BottomToTop},
        {{{10, 0}, {0, 8}}, StrokeWay::DownLeft},    {{{0, 0}, {6, 10}}, StrokeWay::DownRight},
        {{{0, 10}, {10, 4}}, StrokeWay::UpRight},    {{{10, 10}, {0, 0}}, StrokeWay::UpLeft},
    };
    for (const Case& c : cases) EXPECT_EQ(StrokeDirection(c.stroke), c.way);
    // あ's bar goes left to right, its upright top to bottom; ン's second stroke rises to the
    // right, ソ's falls to the left.
    EXPECT_EQ(StrokeDirection(KanaStrokes(U'あ')[0]), StrokeWay::LeftToRight);
    EXPECT_EQ(StrokeDirection(KanaStrokes(U'あ')[1]), StrokeWay::TopToBottom);
    EXPECT_EQ(StrokeDirection(KanaStrokes(U'ン')[1]), StrokeWay::UpRight);
    EXPECT_EQ(StrokeDirection(KanaStrokes(U'ソ')[1]), StrokeWay::DownLeft);
}

}  // namespace
