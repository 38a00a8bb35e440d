// Zooming the chart window: Ctrl++, Ctrl+- and Ctrl+0 and their window menu items scale the
// window, its controls and its font together in the template's layout; the zoom is kept for
// the next start.
#include "ui/zoom.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "framework/dialog_units.h"
#include "tests/ui/menu_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

// Drives the chart dialog by key presses and menu choices and measures the result against the
// dialog template. Each test hands RunModal a lambda that acts on the dialog and checks it while
// it is open. ExpectTemplateLayoutAt works the expected geometry out afresh from the template and
// the window's current font, so rounding from earlier steps cannot build up unnoticed. The tests
// count on a start at 100 percent, so a zoom kept by one of them must not reach the next.
class ZoomTest : public UiTest {
protected:
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    QWidget* Window() { return dlg_.GetWidget(); }
    void Activate() {
        Window()->activateWindow();
        // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }
    // The key goes to a chart cell, not to the window itself, so zooming has to work while a
    // control receives the keys.
    void Key(Qt::Key key) { QTest::keyClick(Item(IDC_KANA_A), key, Qt::ControlModifier); }

    // The window and every control where the template puts them in the dialog units of the
    // template font at nZoom percent; the controls share the window's font.
    void ExpectTemplateLayoutAt(int nZoom) {
        SCOPED_TRACE(nZoom);
        const DialogTemplate* t = FindDialogTemplate(IDD_SORONE_DIALOG);
        const int basePixels = DialogFont(t->fontName, t->pointSize).pixelSize();
        EXPECT_EQ(dlg_.GetZoom(), nZoom);
        // Rounds to the nearest pixel: a base of 13 at 150 percent gives (1950 + 50) / 100 = 20,
        // at 125 percent (1625 + 50) / 100 = 16.
        EXPECT_EQ(Window()->font().pixelSize(), (basePixels * nZoom + 50) / 100);
        // The units come from the scaled font, so the layout follows that font's metrics and need
        // not be an exact multiple of the size at 100 percent.
        const DialogBaseUnits units = BaseUnitsOf(Window()->font());
        EXPECT_EQ(Window()->size(), DialogUnitsToPixels(units, 0, 0, t->cx, t->cy).size());
        for (const DialogItem& item : t->items) {
            SCOPED_TRACE(item.id);
            QWidget* w = Item(item.id);
            EXPECT_EQ(w->geometry(), DialogUnitsToPixels(units, item.x, item.y, item.cx, item.cy));
            EXPECT_EQ(w->font(), Window()->font());
        }
    }

    CSoroneDlg dlg_;
};

TEST_F(ZoomTest, OpensAtTheTemplatesSize) {
    RunModal(dlg_, [&] { ExpectTemplateLayoutAt(100); });
}

TEST_F(ZoomTest, KeysStepUpToThreeTimesAndBackInTheTemplatesLayout) {
    RunModal(dlg_, [&] {
        // Qt matches a window's shortcuts only while that window is active, so this comes before
        // the first key.
        Activate();
        std::vector<int> zooms;
        for (int i = 0; i < 8; ++i) {
            Key(Qt::Key_Plus);
            zooms.push_back(dlg_.GetZoom());
            ExpectTemplateLayoutAt(dlg_.GetZoom());
        }
        // Six presses climb from 100 to 300 in uneven steps; the last two find the top and change
        // nothing.
        EXPECT_EQ(zooms, (std::vector<int>{125, 150, 175, 200, 250, 300, 300, 300}));
        Key(Qt::Key_Minus);
        ExpectTemplateLayoutAt(250);
        Key(Qt::Key_0);
        ExpectTemplateLayoutAt(100);
        // Already at the lowest zoom, so this press has no effect.
        Key(Qt::Key_Minus);
        ExpectTemplateLayoutAt(100);
        // Ctrl+= zooms in too, for keyboards where + needs Shift.
        Key(Qt::Key_Equal);
        ExpectTemplateLayoutAt(125);
        // From the text box as well, which keeps its text.
        auto* edit = qobject_cast<QLineEdit*>(Item(IDC_TEXT));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Plus, Qt::ControlModifier);
        ExpectTemplateLayoutAt(150);
        EXPECT_TRUE(edit->text().isEmpty());
    });
}

TEST_F(ZoomTest, ThreeTimesIsThreeTimesTheTemplatesSizeAndTheChartStillPlays) {
    RunModal(dlg_, [&] {
        const QSize one = Window()->size();
        Activate();
        for (int i = 0; i < 6; ++i) Key(Qt::Key_Plus);
        ASSERT_EQ(dlg_.GetZoom(), 300);
        const QSize three = Window()->size();
        // A tenth of the original width is allowed because font metrics round: a width of 300 may
        // become 870 to 930.
        EXPECT_NEAR(three.width(), 3 * one.width(), one.width() / 10);
        EXPECT_NEAR(three.height(), 3 * one.height(), one.height() / 10);
        QTest::mouseClick(Item(IDC_KANA_N), Qt::LeftButton);
        // Comparing the whole list also shows that the zoom keys played nothing and the click
        // played once.
        EXPECT_EQ(output_.played, std::vector<int>{47});
    });
}

TEST_F(ZoomTest, TheWindowStaysOnItsScreen) {
    RunModal(dlg_, [&] {
        const QRect area = Window()->screen()->availableGeometry();
        // Where it fits, its top-left corner stays.
        Window()->move(area.topLeft() + QPoint(10, 20));
        Activate();
        Key(Qt::Key_Plus);
        // move() places a top-level window by its frame, so the frame's corner is compared, not
        // the client area's.
        EXPECT_EQ(Window()->frameGeometry().topLeft(), area.topLeft() + QPoint(10, 20));
        // Near the screen's bottom-right corner, it moves back onto the screen as it grows.
        Key(Qt::Key_0);
        const QSize one = Window()->frameGeometry().size();
        // QRect's bottomRight() is the last pixel inside, hence the added 1: with a right edge at
        // 1919 and a frame 400 wide, the window starts at 1520 and ends exactly at 1919.
        Window()->move(area.bottomRight() - QPoint(one.width(), one.height()) + QPoint(1, 1));
        for (int i = 0; i < 6; ++i) Key(Qt::Key_Plus);
        ASSERT_EQ(dlg_.GetZoom(), 300);
        EXPECT_TRUE(area.contains(Window()->frameGeometry()))
            << Window()->frameGeometry().x() << "," << Window()->frameGeometry().y() << " in "
            << area.width() << "x" << area.height();
    });
}

TEST_F(ZoomTest, TheZoomIsKeptForTheNextStart) {
    RunModal(dlg_, [&] {
        Activate();
        Key(Qt::Key_Plus);
        Key(Qt::Key_Plus);
        Key(Qt::Key_Plus);
        Key(Qt::Key_Plus);
    });
    // Built after the first dialog has closed, so its zoom can only come from what was kept.
    CSoroneDlg next;
    RunModal(next, [&] {
        EXPECT_EQ(next.GetZoom(), 200);
        const DialogBaseUnits units = BaseUnitsOf(next.GetWidget()->font());
        // ExpectTemplateLayoutAt reads dlg_, so the size of this second dialog is checked here
        // directly.
        EXPECT_EQ(next.GetWidget()->size(), DialogUnitsToPixels(units, 0, 0, 151, 91).size());
    });
}

TEST_F(ZoomTest, MenuItemsZoomAndAreEnabledWhereTheyCanStep) {
    const QString in = QStringLiteral("Zoom &In");
    const QString out = QStringLiteral("Zoom &Out");
    const QString original = QStringLiteral("O&riginal Size");
    RunModal(dlg_, [&] {
        // Opens the context menu, clicks the item with this text and returns the menu as it stood
        // before the click took effect.
        auto choose = [&](const QString& text) {
            return CaptureMenu([&] { RightClick(Item(IDC_KANA_A)); },
                               [&](QMenu* menu) {
                                   for (int i = 0; i < menu->actions().size(); ++i)
                                       if (menu->actions()[i]->text() == text) ClickItem(menu, i);
                               });
        };
        ShownMenu shown = choose(in);
        // IndexOf must not be negative here, or the casts below would turn it into a huge index.
        ASSERT_GE(shown.IndexOf(in), 0);
        EXPECT_TRUE(shown.items[static_cast<std::size_t>(shown.IndexOf(in))].enabled);
        EXPECT_FALSE(shown.items[static_cast<std::size_t>(shown.IndexOf(out))].enabled);
        EXPECT_FALSE(shown.items[static_cast<std::size_t>(shown.IndexOf(original))].enabled);
        ExpectTemplateLayoutAt(125);
        // From 125 through 150, 175, 200 and 250 to 300, so the next menu is shown at the top of
        // the range.
        for (int i = 0; i < 5; ++i) choose(in);
        shown = choose(original);
        EXPECT_FALSE(shown.items[static_cast<std::size_t>(shown.IndexOf(in))].enabled);
        EXPECT_TRUE(shown.items[static_cast<std::size_t>(shown.IndexOf(out))].enabled);
        ExpectTemplateLayoutAt(100);
        choose(in);
        choose(out);
        ExpectTemplateLayoutAt(100);
    });
}

}  // namespace
