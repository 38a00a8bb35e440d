// How the chart window's controls show their state: "↓" pressed in the desktop's highlight
// colour, and the keyboard focus on every control.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "ui/settings.h"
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

// A focused cell shows its focus along its edge: with romaji on, the focused and unfocused cell
// differ only in the two pixels along the edge, never over the kana or the romaji.
TEST_F(ControlLookTest, ACellsFocusRunsAroundItClearOfItsText) {
    SoroneSettings().Set(setting::kRomaji, true);
    CSoroneDlg dlg;
    RunModal(dlg, [&] {
        dlg.GetWidget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.GetWidget()));
        const auto item = [&](UINT id) {
            return dlg.GetDlgItem(static_cast<int>(id))->GetWidget();
        };
        for (UINT id : {ChartButtonId(11), ChartButtonId(30), UINT{IDC_QUESTION}}) {
            SCOPED_TRACE(id);
            item(IDC_TEXT)->setFocus();
            const QImage without = Look(item(id));
            item(id)->setFocus();
            const QImage with = Look(item(id));
            ASSERT_EQ(with.size(), without.size());
            int edge = 0;
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x) {
                    if (with.pixel(x, y) == without.pixel(x, y)) continue;
                    const bool onEdge =
                        x < 2 || y < 2 || x >= with.width() - 2 || y >= with.height() - 2;
                    EXPECT_TRUE(onEdge) << x << ", " << y;
                    if (onEdge) ++edge;
                }
            // All the way round.
            EXPECT_GE(edge, with.width() + with.height());
        }
    });
}

// "↓" is drawn large: its arrow is at least 14 pixels high at the first size.
TEST_F(ControlLookTest, TheWriteBackArrowIsLarge) {
    RunModal(dlg_, [&] {
        Item(IDC_TEXT)->setFocus();
        QWidget* down = Item(IDC_WRITEBACK);
        for (bool pressed : {false, true}) {
            SCOPED_TRACE(pressed);
            if (pressed) QTest::mouseClick(down, Qt::LeftButton);
            Item(IDC_TEXT)->setFocus();
            const auto runs = InkRuns(Look(down), 2);
            ASSERT_FALSE(runs.empty());
            EXPECT_GE(runs.back().second - runs.front().first + 1, 14);
        }
    });
}

// Text selected in the box, as the reading's mark is, reads on the highlight at 4.5:1 or more.
TEST_F(ControlLookTest, SelectedTextInTheBoxIsReadable) {
    RunModal(dlg_, [&] {
        Activate();
        auto* box = qobject_cast<QLineEdit*>(Item(IDC_TEXT));
        box->setText(QStringLiteral("あいうえおかきくけこ"));
        box->setFocus();
        box->selectAll();
        const QImage look = Look(box);
        // The middle of the selection: highlight with the text on it.
        const int width = box->fontMetrics().horizontalAdvance(box->text());
        const QImage selected =
            look.copy(4, look.height() / 2 - 5, std::min(width, look.width()) - 8, 10);
        EXPECT_GE(InkContrast(selected, 0), kReadableContrast);
    });
}

}  // namespace
