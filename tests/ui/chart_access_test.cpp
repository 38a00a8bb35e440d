// The charts by keyboard and screen reader: the arrow keys move between the cells as they lie
// on the screen, Space and Enter play the focused cell, every control has an accessible name
// and description through QAccessible, and a cell's tooltip hides no other cell.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <set>
#include <vector>

#include "reading/romaji.h"
#include "res/natural_chart_rc.h"
#include "tests/ui/ui_test_support.h"
#include "ui/chart_navigation.h"
#include "ui/natural_chart_dlg.h"
#include "ui/sorone_dlg.h"

namespace {

// The neighbour rule alone, on a small chart: two rows of three 10x10 cells, the second row's
// middle cell missing (not shown), and a lone cell under a gap.
TEST(NeighbourCellTest, MovesToTheNearestShownCellInTheRowOrColumn) {
    const std::vector<QRect> cells = {
        {0, 0, 10, 10},   {10, 0, 10, 10},
        {20, 0, 10, 10},  // 0 1 2
        {0, 10, 10, 10},  {},
        {20, 10, 10, 10},  // 3 (4) 5
        {10, 40, 10, 10},  // 6, under 1 past the gap
    };
    const struct {
        int from;
        ArrowKey key;
        int to;
    } cases[] = {
        {0, ArrowKey::Right, 1},  {1, ArrowKey::Right, 2}, {2, ArrowKey::Right, -1},
        {2, ArrowKey::Left, 1},   {0, ArrowKey::Left, -1}, {0, ArrowKey::Down, 3},
        {3, ArrowKey::Up, 0},     {0, ArrowKey::Up, -1},   {3, ArrowKey::Right, 5},  // over (4)
        {1, ArrowKey::Down, 6},   {6, ArrowKey::Up, 1},    {6, ArrowKey::Left, -1},
        {4, ArrowKey::Right, -1}, {9, ArrowKey::Left, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NeighbourCell(cells, c.from, c.key), c.to)
            << "from " << c.from << " key " << static_cast<int>(c.key);
}

class ChartAccessTest : public UiTest {
protected:
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    void Activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    static QString Name(QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    }
    static QString Description(QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Description) : QString();
    }

    CSoroneDlg dlg_;
};

// Arrow keys from cell to cell as the chart lies (あ top right, columns leftwards), stopping at
// the edges; "↓" and "♪" are not cells.
TEST_F(ChartAccessTest, ArrowKeysMoveBetweenTheMainChartsCells) {
    const struct {
        int from;  // clip of the cell focused
        Qt::Key key;
        int to;
    } cases[] = {
        {0, Qt::Key_Left, 5},     // あ -> か
        {0, Qt::Key_Down, 1},     // あ -> い
        {0, Qt::Key_Right, 0},    // the right edge
        {0, Qt::Key_Up, 0},       // the top
        {5, Qt::Key_Right, 0},    // か -> あ
        {4, Qt::Key_Down, 4},     // お: the bottom
        {11, Qt::Key_Up, 10},     // し -> さ
        {46, Qt::Key_Down, 47},   // を -> ん
        {47, Qt::Key_Down, 48},   // ん -> ？
        {48, Qt::Key_Down, 48},   // ？: "↓" below is no cell
        {45, Qt::Key_Left, 45},   // わ: the left edge
        {47, Qt::Key_Right, 42},  // ん -> る
    };
    RunModal(dlg_, [&] {
        Activate(dlg_.GetWidget());
        const auto cell = [&](int k) {
            return Item(k == SOUND_QUESTION ? UINT{IDC_QUESTION} : ChartButtonId(k));
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
            cell(c.from)->setFocus();
            QTest::keyClick(cell(c.from), c.key);
            EXPECT_TRUE(cell(c.to)->hasFocus());
        }
        EXPECT_TRUE(output_.played.empty());
    });
}

TEST_F(ChartAccessTest, SpaceAndEnterPlayTheFocusedCell) {
    RunModal(dlg_, [&] {
        Activate(dlg_.GetWidget());
        QWidget* ka = Item(ChartButtonId(5));
        ka->setFocus();
        QTest::keyClick(ka, Qt::Key_Space);
        QTest::keyClick(ka, Qt::Key_Left);  // き
        QWidget* sa = Item(ChartButtonId(10));
        ASSERT_TRUE(sa->hasFocus());
        QTest::keyClick(sa, Qt::Key_Return);
        QTest::keyClick(sa, Qt::Key_Enter);
        EXPECT_EQ(output_.played, (std::vector<int>{5, 10, 10}));
    });
}

TEST_F(ChartAccessTest, ArrowKeysOnTheNaturalChartSkipThePageNotShown) {
    CNaturalChartDlg chart;
    const auto cell = [&](int clip) {
        return chart.GetDlgItem(static_cast<int>(NaturalButtonId(clip)))->GetWidget();
    };
    RunModal(chart, [&] {
        Activate(chart.GetWidget());
        const struct {
            int from;
            Qt::Key key;
            int to;
        } cases[] = {
            {50, Qt::Key_Left, 55},    // が -> ざ
            {54, Qt::Key_Down, 76},    // ご -> きゃ, past the gap between the blocks
            {76, Qt::Key_Up, 54},      // きゃ -> ご
            {108, Qt::Key_Left, 108},  // ぴょ: the left edge
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
            cell(c.from)->setFocus();
            QTest::keyClick(cell(c.from), c.key);
            EXPECT_TRUE(cell(c.to)->hasFocus());
        }
    });
}

// Through QAccessible, as a screen reader asks: each kana its kana as name (in the view shown)
// and its romaji as description; the other controls a name and a description of their own.
TEST_F(ChartAccessTest, EveryControlHasAnAccessibleNameAndDescription) {
    RunModal(dlg_, [&] {
        for (int k = 0; k < SOUND_QUESTION; ++k) {
            auto* button = qobject_cast<QAbstractButton*>(Item(ChartButtonId(k)));
            SCOPED_TRACE(g_chartLabels[k]);
            EXPECT_EQ(Name(button), QString::fromUtf8(g_chartLabels[k]));
            const std::string_view romaji = ClipRomajiLabel(k);
            EXPECT_EQ(Description(button),
                      QString::fromUtf8(romaji.data(), static_cast<qsizetype>(romaji.size())));
        }
        EXPECT_EQ(Description(Item(ChartButtonId(46))), QStringLiteral("o (wo)"));
        std::set<QString> names;
        for (UINT id : {IDC_QUESTION, IDC_READ, IDC_WRITEBACK, IDC_TEXT}) {
            SCOPED_TRACE(id);
            const QString name = Name(Item(id));
            EXPECT_GE(name.size(), 4) << name.toStdString();  // words, not a sign
            EXPECT_GT(Description(Item(id)).size(), name.size());
            names.insert(name);
        }
        EXPECT_EQ(names.size(), 4u);
    });
    CNaturalChartDlg chart;
    RunModal(chart, [&] {
        for (const NaturalChartCell& cell : g_naturalChartCells) {
            QWidget* w =
                chart.GetDlgItem(static_cast<int>(NaturalButtonId(cell.clip)))->GetWidget();
            SCOPED_TRACE(cell.label);
            EXPECT_EQ(Name(w), QString::fromUtf8(cell.label));
            EXPECT_EQ(Description(w), QString::fromStdString(NaturalClipRomaji(cell.clip)));
        }
        QWidget* page = chart.GetDlgItem(static_cast<int>(IDC_NATURAL_PAGE))->GetWidget();
        EXPECT_FALSE(Name(page).isEmpty());
        EXPECT_GT(Description(page).size(), 10);
    });
}

// The tooltip QToolTip shows, or null.
QWidget* ShownTip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return w;
    return nullptr;
}

// Hovers each cell of cells and checks that its tooltip shows its text over no cell shown.
void ExpectTipsClearOfCells(const std::vector<QWidget*>& cells) {
    for (QWidget* cell : cells) {
        if (!cell->isVisible()) continue;
        SCOPED_TRACE(cell->toolTip().toStdString());
        const QPoint at = cell->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, cell->mapToGlobal(at));
        QCoreApplication::sendEvent(cell, &help);
        // Shown at once (the cell places it as it shows it).
        ASSERT_NE(ShownTip(), nullptr);
        EXPECT_EQ(QToolTip::text(), cell->toolTip());
        const QRect tip = ShownTip()->geometry();
        for (QWidget* other : cells) {
            if (!other->isVisible()) continue;
            EXPECT_FALSE(tip.intersects(QRect(other->mapToGlobal(QPoint(0, 0)), other->size())))
                << "over " << other->toolTip().toStdString();
        }
    }
    QToolTip::hideText();
}

TEST_F(ChartAccessTest, ACellsTooltipHidesNoCellOnEitherChart) {
    RunModal(dlg_, [&] {
        std::vector<QWidget*> cells;
        for (int k = 0; k < SOUND_QUESTION; ++k) cells.push_back(Item(ChartButtonId(k)));
        cells.push_back(Item(IDC_QUESTION));
        ExpectTipsClearOfCells(cells);
    });
    CNaturalChartDlg chart;
    RunModal(chart, [&] {
        std::vector<QWidget*> cells;
        for (const NaturalChartCell& cell : g_naturalChartCells)
            cells.push_back(
                chart.GetDlgItem(static_cast<int>(NaturalButtonId(cell.clip)))->GetWidget());
        ExpectTipsClearOfCells(cells);
    });
}

}  // namespace
