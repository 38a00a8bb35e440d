// Tooltips of the chart window: each kana its romaji, and what "？", "♪", "↓" and the text box
// do.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <set>

#include "reading/romaji.h"
#include "res/sorone_rc.h"
#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

// Each test gets its own dlg_, and Item is called only inside RunModal's callback, while the
// window is up.
class ChartToolTipsTest : public UiTest {
protected:
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    CSoroneDlg dlg_;
};

struct RomajiTip {
    UINT id;
    const char* tip;
};

TEST_F(ChartToolTipsTest, EachKanaShowsItsRomaji) {
    // The numeric ids run in chart order from 1055: 1066 is cell 11, "shi". 1091 and 1093 are
    // cells 36 and 38, where い and え appear a second time, and を's tip also gives "wo".
    const RomajiTip cases[] = {{IDC_KANA_A, "a"}, {1066, "shi"},     {1072, "tsu"}, {1082, "fu"},
                               {1101, "o (wo)"},  {IDC_KANA_N, "n"}, {1091, "i"},   {1093, "e"},
                               {1077, "nu"},      {1088, "me"}};
    RunModal(dlg_, [&] {
        for (const RomajiTip& c : cases) {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(Item(c.id)->toolTip(), QString::fromUtf8(c.tip));
        }
        // Stops at 47, since cell 48 is "？", which has a sentence instead of romaji.
        for (int k = 0; k < 48; ++k) EXPECT_FALSE(Item(ChartButtonId(k))->toolTip().isEmpty());
    });
}

TEST_F(ChartToolTipsTest, TheOtherControlsSayWhatTheyDo) {
    RunModal(dlg_, [&] {
        // A set drops duplicates, so four entries at the end prove that no two controls share a
        // tip.
        std::set<QString> tips;
        for (UINT id : {IDC_QUESTION, IDC_READ, IDC_WRITEBACK, IDC_TEXT}) {
            SCOPED_TRACE(id);
            const QString tip = Item(id)->toolTip();
            EXPECT_GT(tip.size(), 10);
            tips.insert(tip);
        }
        EXPECT_EQ(tips.size(), 4u);
        EXPECT_TRUE(Item(IDC_READ)->toolTip().contains(QStringLiteral("Enter")));
    });
}

TEST_F(ChartToolTipsTest, HoveringAKanaShowsTheTip) {
    RunModal(dlg_, [&] {
        QWidget* shi = Item(1066);
        const QPoint at = shi->rect().center();
        // Sent directly, the event skips the wait for a resting mouse.
        QHelpEvent help(QEvent::ToolTip, at, shi->mapToGlobal(at));
        QCoreApplication::sendEvent(shi, &help);
        EXPECT_TRUE(ProcessUntil([] { return QToolTip::isVisible(); }));
        EXPECT_EQ(QToolTip::text(), QStringLiteral("shi"));
        // The tooltip is shared by the whole application, so it is hidden before the test ends.
        QToolTip::hideText();
        EXPECT_TRUE(output_.played.empty());
    });
}

}  // namespace
