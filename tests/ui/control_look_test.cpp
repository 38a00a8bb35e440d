// How the chart window's controls show their state: "↓" pressed in the desktop's highlight
// colour, and the keyboard focus on every control.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

class ControlLookTest : public UiTest {
protected:
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    void Activate() {
        dlg_.GetWidget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg_.GetWidget()));
    }

    CSoroneDlg dlg_;
};

TEST_F(ControlLookTest, WriteBackOnIsDrawnInTheHighlightColourAndOffIsNot) {
    RunModal(dlg_, [&] {
        auto* down = qobject_cast<QPushButton*>(Item(IDC_WRITEBACK));
        const QColor highlight = down->palette().color(QPalette::Highlight);
        Item(IDC_TEXT)->setFocus();
        EXPECT_LT(ShareOf(Look(down), highlight), 0.05);
        QTest::mouseClick(down, Qt::LeftButton);
        ASSERT_TRUE(down->isChecked());
        Item(IDC_TEXT)->setFocus();
        EXPECT_GT(ShareOf(Look(down), highlight), 0.3);
        QTest::mouseClick(down, Qt::LeftButton);
        Item(IDC_TEXT)->setFocus();
        EXPECT_LT(ShareOf(Look(down), highlight), 0.05);
    });
}

// "↓" pressed in: its arrow reads on the highlight at 4.5:1 or more.
TEST_F(ControlLookTest, WriteBackOnHasReadableText) {
    RunModal(dlg_, [&] {
        auto* down = qobject_cast<QPushButton*>(Item(IDC_WRITEBACK));
        QTest::mouseClick(down, Qt::LeftButton);
        ASSERT_TRUE(down->isChecked());
        Item(IDC_TEXT)->setFocus();
        EXPECT_GE(InkContrast(Look(down)), kReadableContrast);
    });
}

TEST_F(ControlLookTest, EveryKindOfControlShowsTheFocus) {
    RunModal(dlg_, [&] {
        Activate();
        for (UINT id : {IDC_KANA_A, IDC_QUESTION, IDC_READ, IDC_TEXT, IDC_WRITEBACK}) {
            SCOPED_TRACE(id);
            QWidget* w = Item(id);
            Item(id == IDC_KANA_N ? IDC_KANA_A : IDC_KANA_N)->setFocus();
            ASSERT_FALSE(w->hasFocus());
            const QImage without = Look(w);
            w->setFocus();
            ASSERT_TRUE(w->hasFocus());
            EXPECT_NE(Look(w), without);
        }
    });
}

}  // namespace
