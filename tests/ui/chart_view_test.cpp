// The look a chart view gives its cells: marks in their colours, painted before SetMark returns,
// the romaji line, and the plain button back once nothing is on.
#include "ui/chart_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <map>

#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

class ChartViewTest : public UiTest {
protected:
    void AttachChart() {
        view_.Attach(dlg_, {{ChartButtonId(0), "a"}, {ChartButtonId(1), "i"}, {IDC_QUESTION, ""}});
    }

    CSoroneDlg dlg_;
    ChartView view_;
};

TEST_F(ChartViewTest, EachMarkPaintsItsColourAndNoneGivesThePlainButtonBack) {
    RunModal(dlg_, [&] {
        AttachChart();
        QWidget* a = view_.Button(0);
        ASSERT_NE(a, nullptr);
        const QImage plain = Look(a);
        const QColor highlight = a->palette().color(QPalette::Highlight);
        const struct {
            CellMark mark;
            QColor face;
        } cases[] = {{CellMark::Lit, highlight},
                     {CellMark::Right, QColor(0x2e, 0x9d, 0x3a)},
                     {CellMark::Wrong, QColor(0xc8, 0x32, 0x2d)}};
        for (const auto& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.mark));
            view_.SetMark(0, c.mark);
            EXPECT_EQ(view_.Mark(0), c.mark);
            EXPECT_GT(ShareOf(Look(a), c.face), 0.5);
            EXPECT_LT(ShareOf(Look(view_.Button(1)), c.face), 0.05);  // the others stay plain
        }
        view_.ClearMarks();
        EXPECT_EQ(view_.Mark(0), CellMark::None);
        EXPECT_EQ(Look(a), plain);
    });
}

// Each mark's text (the kana and, with romaji on, its romaji) reads on its face at 4.5:1 or
// more, whatever the desktop's highlight colour.
TEST_F(ChartViewTest, EveryMarksTextHasAContrastOfAtLeastFourAndAHalf) {
    RunModal(dlg_, [&] {
        AttachChart();
        QWidget* a = view_.Button(0);
        ASSERT_NE(a, nullptr);
        view_.Button(2)->setFocus();  // no focus frame on the cell looked at
        const struct {
            const char* name;
            QColor highlight;
            QColor highlightedText;
        } palettes[] = {{"the style's", a->palette().color(QPalette::Highlight),
                         a->palette().color(QPalette::HighlightedText)},
                        {"a light blue with white text", QColor(0x30, 0x8c, 0xc6), Qt::white},
                        {"a dark blue with white text", QColor(0x1c, 0x3f, 0x8a), Qt::white}};
        for (const auto& pal : palettes) {
            QPalette p = a->palette();
            p.setColor(QPalette::Highlight, pal.highlight);
            p.setColor(QPalette::HighlightedText, pal.highlightedText);
            a->setPalette(p);
            for (bool romaji : {false, true}) {
                view_.SetRomaji(romaji);
                for (CellMark mark : {CellMark::Lit, CellMark::Right, CellMark::Wrong}) {
                    SCOPED_TRACE(testing::Message()
                                 << pal.name << ", mark " << static_cast<int>(mark) << ", romaji "
                                 << romaji);
                    view_.SetMark(0, mark);
                    EXPECT_GE(InkContrast(Look(a)), kReadableContrast);
                }
            }
        }
    });
}

TEST_F(ChartViewTest, AMarkIsOnScreenBeforeSetMarkReturns) {
    RunModal(dlg_, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg_.GetWidget()));
        AttachChart();
        QWidget* a = view_.Button(0);
        const QColor highlight = a->palette().color(QPalette::Highlight);
        // A paint event that arrives after SetMark (a deferred update) would be too late for
        // a clip that plays synchronously: count what the button got while SetMark ran.
        struct Counter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++paints;
                return false;
            }
        } counter;
        a->installEventFilter(&counter);
        view_.SetMark(0, CellMark::Lit);
        EXPECT_GE(counter.paints, 1);
        a->removeEventFilter(&counter);
        EXPECT_GT(ShareOf(Look(a), highlight), 0.5);
    });
}

TEST_F(ChartViewTest, RomajiAddsALineUnderTheKanaAndCellsWithoutRomajiStayPlain) {
    RunModal(dlg_, [&] {
        AttachChart();
        const QImage plainA = Look(view_.Button(0));
        view_.SetRomaji(true);
        const QImage withRomaji = Look(view_.Button(0));
        EXPECT_NE(withRomaji, plainA);
        // Two lines of ink, one above the other: the kana, then the romaji under it.
        const auto runs = InkRuns(withRomaji);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_GT(runs[1].first, withRomaji.height() / 2);
        EXPECT_LT(runs[0].second, runs[1].first);
        auto* question = qobject_cast<QAbstractButton*>(view_.Button(2));
        EXPECT_EQ(Look(question), PlainCellLook(question));
        view_.SetRomaji(false);
        EXPECT_EQ(Look(view_.Button(0)), plainA);
    });
}

// With romaji on, the rows grow by the same height, each control keeps its place in its row
// (or below the chart) and the window grows by as much as the rows; off gives the template's
// layout back.
TEST_F(ChartViewTest, RomajiGrowsTheRowsAndMovesWhatIsBelowThem) {
    RunModal(dlg_, [&] {
        std::vector<ChartCell> cells;
        for (int k = 0; k < 48; ++k) cells.push_back({ChartButtonId(k), "ka"});
        view_.Attach(dlg_, cells);
        QWidget* window = dlg_.GetWidget();
        const auto item = [&](UINT id) {
            return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget();
        };
        const QSize windowBefore = window->size();
        std::map<UINT, QRect> before;
        for (UINT id : {ChartButtonId(0), ChartButtonId(1), ChartButtonId(4), UINT{IDC_READ},
                        UINT{IDC_TEXT}, UINT{IDC_WRITEBACK}})
            before[id] = item(id)->geometry();
        view_.SetRomaji(true);
        const int grown = item(ChartButtonId(0))->height() - before[ChartButtonId(0)].height();
        EXPECT_GT(grown, 0);
        EXPECT_EQ(window->height(), windowBefore.height() + 5 * grown);
        EXPECT_EQ(window->width(), windowBefore.width());
        // あ in row 0, い in row 1, お in row 4; "↓" in row 4's place; "♪" and the box below.
        const struct {
            UINT id;
            int rowsAbove;
            bool grows;
        } cases[] = {{ChartButtonId(0), 0, true}, {ChartButtonId(1), 1, true},
                     {ChartButtonId(4), 4, true}, {IDC_WRITEBACK, 4, false},
                     {IDC_READ, 5, false},        {IDC_TEXT, 5, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.id);
            const QRect now = item(c.id)->geometry();
            EXPECT_EQ(now.top(), before[c.id].top() + c.rowsAbove * grown);
            EXPECT_EQ(now.height(), before[c.id].height() + (c.grows ? grown : 0));
            EXPECT_EQ(now.left(), before[c.id].left());
        }
        view_.SetRomaji(false);
        EXPECT_EQ(window->size(), windowBefore);
        for (const auto& [id, g] : before) EXPECT_EQ(item(id)->geometry(), g) << id;
    });
}

TEST_F(ChartViewTest, UnknownCellsAndMissingButtonsAreIgnored) {
    RunModal(dlg_, [&] {
        view_.Attach(dlg_, {{ChartButtonId(0), "a"}, {4242, "x"}});
        EXPECT_EQ(view_.CellCount(), 2);
        EXPECT_EQ(view_.Button(1), nullptr);
        EXPECT_EQ(view_.CellOf(4242), 1);
        EXPECT_EQ(view_.CellOf(ChartButtonId(5)), -1);
        view_.SetMark(1, CellMark::Lit);  // no button: nothing to paint, the mark is kept
        view_.SetMark(7, CellMark::Lit);
        view_.SetMark(-1, CellMark::Lit);
        EXPECT_EQ(view_.Mark(7), CellMark::None);
    });
}

}  // namespace
