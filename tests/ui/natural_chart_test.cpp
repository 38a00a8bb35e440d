#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <set>

#include "framework/dialog_units.h"
#include "platform/encoding.h"
#include "reading/natural_clips.h"
#include "tests/ui/ui_test_support.h"
#include "ui/natural_chart_dlg.h"

namespace {

// Every natural clip but the pause has one cell, labelled with the kana the clip voices.
TEST(NaturalChartTemplate, OneCellPerVoicedClipLabelledWithItsKana) {
    std::set<int> clips;
    for (const NaturalChartCell& cell : g_naturalChartCells) {
        SCOPED_TRACE(cell.clip);
        ASSERT_GT(cell.clip, SOUND_PAUSE);
        ASSERT_LT(cell.clip, NATURAL_CLIP_END);
        EXPECT_TRUE(clips.insert(cell.clip).second) << "a second cell";
        EXPECT_EQ(cell.label, Cp932ToUtf8(g_naturalClips[cell.clip - NATURAL_CLIP_FIRST].kana));
    }
    EXPECT_EQ(static_cast<int>(clips.size()), NATURAL_CLIP_COUNT - 1);
}

// The cells of a page lie inside the window, clear of each other and of the page switch.
TEST(NaturalChartTemplate, CellsOfAPageDoNotOverlap) {
    EnsureApplication();  // registers the resource script
    const DialogTemplate* t = FindDialogTemplate(IDD_NATURAL_CHART);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->items.size(), static_cast<std::size_t>(NATURAL_CHART_CELLS + 1));
    const DialogItem& page = t->items.back();
    EXPECT_EQ(page.id, static_cast<UINT>(IDC_NATURAL_PAGE));
    const QRect window(0, 0, t->cx, t->cy);
    const QRect pageSwitch(page.x, page.y, page.cx, page.cy);
    for (std::size_t i = 0; i < NATURAL_CHART_CELLS; ++i) {
        const DialogItem& a = t->items[i];
        const QRect ra(a.x, a.y, a.cx, a.cy);
        SCOPED_TRACE(g_naturalChartCells[i].label);
        EXPECT_EQ(a.id, NaturalButtonId(g_naturalChartCells[i].clip));
        EXPECT_TRUE(window.contains(ra));
        EXPECT_FALSE(ra.intersects(pageSwitch));
        for (std::size_t j = i + 1; j < NATURAL_CHART_CELLS; ++j) {
            const DialogItem& b = t->items[j];
            if (g_naturalChartCells[i].page == g_naturalChartCells[j].page) {
                EXPECT_FALSE(ra.intersects(QRect(b.x, b.y, b.cx, b.cy))) << b.text;
            }
        }
    }
}

class NaturalChartTest : public UiTest {
protected:
    QWidget* Item(UINT id) {
        CWnd* w = dlg_.GetDlgItem(static_cast<int>(id));
        return w ? w->GetWidget() : nullptr;
    }
    INT_PTR Run(const std::function<void()>& body) { return RunModal(dlg_, body); }

    CNaturalChartDlg dlg_;
};

TEST_F(NaturalChartTest, EachButtonPlaysItsClipOnItsPage) {
    Run([&] {
        for (int page = 0; page < 2; ++page) {
            if (page == 1) QTest::mouseClick(Item(IDC_NATURAL_PAGE), Qt::LeftButton);
            for (const NaturalChartCell& cell : g_naturalChartCells) {
                QWidget* button = Item(NaturalButtonId(cell.clip));
                ASSERT_NE(button, nullptr) << cell.label;
                EXPECT_EQ(button->isVisible(), cell.page == page) << cell.label;
                if (cell.page != page) continue;
                output_.played.clear();
                QTest::mouseClick(button, Qt::LeftButton);
                EXPECT_EQ(output_.played, std::vector<int>{cell.clip}) << cell.label;
            }
        }
    });
}

TEST_F(NaturalChartTest, TheSwitchTurnsBackToTheFirstPage) {
    Run([&] {
        QWidget* ga = Item(NaturalButtonId(50));
        QWidget* fa = Item(NaturalButtonId(109));
        EXPECT_TRUE(ga->isVisible());
        EXPECT_FALSE(fa->isVisible());
        QTest::mouseClick(Item(IDC_NATURAL_PAGE), Qt::LeftButton);
        EXPECT_FALSE(ga->isVisible());
        EXPECT_TRUE(fa->isVisible());
        QTest::mouseClick(Item(IDC_NATURAL_PAGE), Qt::LeftButton);
        EXPECT_TRUE(ga->isVisible());
        EXPECT_FALSE(fa->isVisible());
    });
}

}  // namespace
