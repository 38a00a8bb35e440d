/*
 * Checks the main dialog twice over, as template data and as a live window, against one table of
 * control ids, labels and places. The live tests pass a lambda to Run, which works on the window
 * while it is up as a modal dialog and yields the dialog's result; the clips played are read back
 * from output_.played. A failed ASSERT inside such a lambda leaves only the lambda, so the code
 * after Run still runs. Opening a second box blocks the lambda, so whatever inspects and closes
 * that box is queued beforehand.
 */
#include "ui/sorone_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "framework/dialog_units.h"
#include "framework/menu.h"
#include "platform/encoding.h"
#include "tests/ui/ui_test_support.h"

namespace {

// One expected control. The order of the rows matters too: it is compared with the template's item
// order and with the Tab order.
struct ControlPlace {
    UINT id;
    // UTF-8, compared as bytes with the template's text and decoded before it is compared with a
    // button's text.
    const char* label;
    // In dialog units, so the template can be compared directly, while the window's pixels have to
    // be worked out from its font.
    short x, y, cx, cy;
};

// Template 102: the chart from あ (right, top) to "？", then "♪", the text box and "↓".
const ControlPlace kMainControls[] = {
    {1002, "あ", 135, 0, 15, 15},  {1056, "い", 135, 15, 15, 15}, {1057, "う", 135, 30, 15, 15},
    {1058, "え", 135, 45, 15, 15}, {1059, "お", 135, 60, 15, 15}, {1060, "か", 120, 0, 15, 15},
    {1061, "き", 120, 15, 15, 15}, {1062, "く", 120, 30, 15, 15}, {1063, "け", 120, 45, 15, 15},
    {1064, "こ", 120, 60, 15, 15}, {1065, "さ", 105, 0, 15, 15},  {1066, "し", 105, 15, 15, 15},
    {1067, "す", 105, 30, 15, 15}, {1068, "せ", 105, 45, 15, 15}, {1069, "そ", 105, 60, 15, 15},
    {1070, "た", 90, 0, 15, 15},   {1071, "ち", 90, 15, 15, 15},  {1072, "つ", 90, 30, 15, 15},
    {1073, "て", 90, 45, 15, 15},  {1074, "と", 90, 60, 15, 15},  {1075, "な", 75, 0, 15, 15},
    {1076, "に", 75, 15, 15, 15},  {1077, "ぬ", 75, 30, 15, 15},  {1078, "ね", 75, 45, 15, 15},
    {1079, "の", 75, 60, 15, 15},  {1080, "は", 60, 0, 15, 15},   {1081, "ひ", 60, 15, 15, 15},
    {1082, "ふ", 60, 30, 15, 15},  {1083, "へ", 60, 45, 15, 15},  {1084, "ほ", 60, 60, 15, 15},
    {1085, "ま", 45, 0, 15, 15},   {1086, "み", 45, 15, 15, 15},  {1087, "む", 45, 30, 15, 15},
    {1088, "め", 45, 45, 15, 15},  {1089, "も", 45, 60, 15, 15},  {1090, "や", 30, 0, 15, 15},
    {1091, "い", 30, 15, 15, 15},  {1092, "ゆ", 30, 30, 15, 15},  {1093, "え", 30, 45, 15, 15},
    {1094, "よ", 30, 60, 15, 15},  {1095, "ら", 15, 0, 15, 15},   {1096, "り", 15, 15, 15, 15},
    {1097, "る", 15, 30, 15, 15},  {1098, "れ", 15, 45, 15, 15},  {1099, "ろ", 15, 60, 15, 15},
    {1100, "わ", 0, 0, 15, 15},    {1101, "を", 0, 15, 15, 15},   {1102, "ん", 0, 30, 15, 15},
    {1103, "？", 0, 45, 15, 15},   {1104, "♪", 0, 74, 15, 15},    {1110, "", 15, 76, 135, 14},
    {1113, "↓", 1, 61, 13, 11},
};

class SoroneDlgTest : public UiTest {
protected:
    // Gives null when the dialog has no control with this id.
    QWidget* Item(UINT id) {
        CWnd* w = dlg_.GetDlgItem(static_cast<int>(id));
        return w ? w->GetWidget() : nullptr;
    }
    INT_PTR Run(const std::function<void()>& body) { return RunModal(dlg_, body); }

    CSoroneDlg dlg_;
};

TEST_F(SoroneDlgTest, TemplateHoldsEveryControlInTabOrder) {
    const DialogTemplate* t = FindDialogTemplate(IDD_SORONE_DIALOG);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->caption, "sorone2005");
    EXPECT_STREQ(t->fontName, "ＭＳ Ｐゴシック");
    EXPECT_EQ(t->pointSize, 9);
    EXPECT_EQ(t->cx, 151);
    EXPECT_EQ(t->cy, 91);
    EXPECT_EQ(t->style,
              WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(t->exStyle, WS_EX_APPWINDOW | WS_EX_ACCEPTFILES);
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(t->items.size(), std::size(kMainControls));
    for (std::size_t i = 0; i < t->items.size(); ++i) {
        const DialogItem& item = t->items[i];
        const ControlPlace& want = kMainControls[i];
        SCOPED_TRACE(want.id);
        EXPECT_EQ(item.id, want.id);
        EXPECT_STREQ(item.text, want.label);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        EXPECT_TRUE(item.style & WS_TABSTOP);
        // Rows 0 to 48 are the chart, 1002 to "？". The mask keeps the button type in the low four
        // bits and the top four style bits, so a chart button must be a plain push button with
        // BS_FLAT and none of the other three high bits.
        if (i < 49) {
            EXPECT_EQ(item.style & 0xF00F, BS_FLAT | BS_PUSHBUTTON);
        }
    }
    // The last three rows are checked by position: 49 is "♪", 50 the text box and 51 "↓". Each
    // mask leaves the styles outside it unchecked.
    EXPECT_EQ(t->items[49].style & 0x000F, BS_DEFPUSHBUTTON);
    EXPECT_EQ(t->items[49].exStyle, WS_EX_DLGMODALFRAME);
    EXPECT_EQ(t->items[50].style & (WS_BORDER | ES_AUTOHSCROLL), WS_BORDER | ES_AUTOHSCROLL);
    EXPECT_EQ(t->items[51].style & (0x000F | BS_PUSHLIKE), BS_AUTOCHECKBOX | BS_PUSHLIKE);
}

TEST_F(SoroneDlgTest, WindowShowsTheChartWhereTheTemplatePutsIt) {
    Run([&] {
        QWidget* window = dlg_.GetWidget();
        // Measured from the window's own font, so the expected pixels hold whatever font the
        // machine really supplies.
        const DialogBaseUnits units = BaseUnitsOf(window->font());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("sorone2005"));
        EXPECT_EQ(window->size(), DialogUnitsToPixels(units, 0, 0, 151, 91).size());
        for (const ControlPlace& c : kMainControls) {
            SCOPED_TRACE(c.id);
            QWidget* w = Item(c.id);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->geometry(), DialogUnitsToPixels(units, c.x, c.y, c.cx, c.cy));
            // The text box fails this cast and so skips the label check; its type is checked after
            // the loop.
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                EXPECT_EQ(b->text(), QString::fromUtf8(c.label));
            }
        }
        EXPECT_TRUE(qobject_cast<QLineEdit*>(Item(1110)));
        EXPECT_TRUE(qobject_cast<QPushButton*>(Item(1113))->isCheckable());
        EXPECT_TRUE(qobject_cast<QPushButton*>(Item(1104))->isDefault());
    });
}

TEST_F(SoroneDlgTest, FocusStartsOnTheFirstButtonAndTabFollowsTheTemplate) {
    Run([&] {
        // Asks the window rather than the application, so the answer doesn't depend on the window
        // being active on the desktop.
        QWidget* first = dlg_.GetWidget()->focusWidget();
        ASSERT_EQ(first, Item(1002));
        std::vector<UINT> order;
        QWidget* w = first;
        // The focus chain is a ring, so the walk ends on coming back to its start; testing at the
        // bottom lets the first button be counted.
        do {
            // The chain also holds widgets that Tab doesn't stop at, and these must not enter the
            // order.
            if (w->focusPolicy() & Qt::TabFocus)
                order.push_back(static_cast<UINT>(w->property("soroneCtrlId").toInt()));
            w = w->nextInFocusChain();
        } while (w != first);
        std::vector<UINT> expected;
        for (const ControlPlace& c : kMainControls) expected.push_back(c.id);
        EXPECT_EQ(order, expected);
    });
}

struct ClickCase {
    UINT id;
    // Counted from 0 in the order of the chart's rows: id 1091 is row 36, so it plays clip 36.
    int clip;
};

class ChartClickTest : public SoroneDlgTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(ChartClickTest, PlaysTheButtonsClip) {
    Run([&] {
        QTest::mouseClick(Item(GetParam().id), Qt::LeftButton);
        // Comparing the whole list also fails if the click plays a second clip.
        EXPECT_EQ(output_.played, std::vector<int>{GetParam().clip});
    });
}

// あ, ん, "？", and the い and え of the や column, which have clips of their own.
INSTANTIATE_TEST_SUITE_P(Buttons, ChartClickTest,
                         testing::Values(ClickCase{1002, 0}, ClickCase{1102, 47},
                                         ClickCase{1103, 48}, ClickCase{1091, 36},
                                         ClickCase{1093, 38}),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                             // Test names may hold only letters and digits here, and the ids
                             // differ, so each case gets its own name, such as Id1091.
                             return "Id" + std::to_string(info.param.id);
                         });

TEST_F(SoroneDlgTest, WindowMenuEndsWithTheAboutItemWhichOpensTheBox) {
    // Stays false if the queued check never runs or leaves early at an ASSERT, so the test fails
    // after Run in those cases too.
    bool aboutShown = false;
    Run([&] {
        CMenu* menu = dlg_.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->GetQMenu()->actions();
        ASSERT_EQ(actions.size(), 4);
        EXPECT_EQ(actions[0]->data().toULongLong(), static_cast<qulonglong>(SC_MOVE));
        EXPECT_EQ(actions[1]->data().toULongLong(), static_cast<qulonglong>(SC_CLOSE));
        EXPECT_TRUE(actions[2]->isSeparator());
        EXPECT_EQ(actions[3]->text(), QStringLiteral("SORONEのZELKA情報(&A)..."));
        EXPECT_EQ(actions[3]->data().toULongLong(), static_cast<qulonglong>(IDM_ABOUTBOX));

        // Queued before the item is triggered: trigger doesn't return while the box is open, so
        // this has to run from the box's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            CWnd* wnd = CWnd::FromWidget(box);
            ASSERT_NE(wnd, nullptr);
            // Without a box the active modal widget would be the main window itself, hence the
            // comparison.
            aboutShown = box != dlg_.GetWidget() && box->isVisible();
            static_cast<CDialog*>(wnd)->EndDialog(1);
        });
        actions[3]->trigger();
        EXPECT_TRUE(dlg_.GetWidget()->isVisible());
    });
    EXPECT_TRUE(aboutShown);
}

TEST_F(SoroneDlgTest, OtherWindowMenuCommandsGetDefaultProcessing) {
    // Close is the system's own command: it closes the window as Esc does.
    const INT_PTR result =
        Run([&] { dlg_.GetSystemMenu(FALSE)->GetQMenu()->actions()[1]->trigger(); });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(SoroneDlgTest, EscClosesTheWindow) {
    // Sent to the text box, so the key has to get past a control that takes typing.
    const INT_PTR result = Run([&] { QTest::keyClick(Item(1110), Qt::Key_Escape); });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(SoroneDlgTest, HelpKeyDoesNothing) {
    Run([&] {
        QTest::keyClick(Item(1002), Qt::Key_F1);
        // Lets anything the key press queued happen before checking that no box came up and no
        // clip played.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), dlg_.GetWidget());
        EXPECT_TRUE(dlg_.GetWidget()->isVisible());
        EXPECT_TRUE(output_.played.empty());
    });
}

TEST_F(SoroneDlgTest, ReadingGoesOnWhileTheAboutBoxIsOpen) {
    std::vector<int> playedInBox;
    Run([&] {
        dlg_.m_strQueue = CString(Utf8ToCp932("かな"));
        dlg_.m_nPos = 0;
        // Reading is driven by this timer; without it the queue would not empty while the box is
        // open.
        ASSERT_EQ(dlg_.SetTimer(TIMER_READ, READ_INTERVAL, nullptr), TIMER_READ);
        QTimer::singleShot(0, [&] {
            CWnd* box = CWnd::FromWidget(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // If the box had not opened, EndDialog below would end the main window instead.
            ASSERT_NE(box, static_cast<CWnd*>(&dlg_));
            ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); });
            // Copied before the box closes, so clips played afterwards can't make the test pass.
            playedInBox = output_.played;
            static_cast<CDialog*>(box)->EndDialog(1);
        });
        dlg_.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    });
    // か is chart row 5 and な row 20, so both kana were read, in order, before the box was closed.
    EXPECT_EQ(playedInBox, (std::vector<int>{5, 20}));
    EXPECT_EQ(dlg_.m_nPos, 0);
}

}  // namespace
