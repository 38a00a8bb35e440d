// The dialog framework on a small template of its own: timers, data exchange, dialog units,
// keys, drops and string resources.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "framework/dialog_units.h"
#include "framework/dialog_widgets.h"
#include "framework/resources.h"
#include "platform/drop.h"
#include "platform/encoding.h"
#include "tests/ui/menu_test_support.h"

namespace {

constexpr UINT kTestDialog = 500;
constexpr UINT kEdit = 10, kCheck = 11, kDefault = 12, kOther = 13;

const DialogItem kItems[] = {
    {kOther, ControlClass::Button, "A", 0, 0, 20, 10,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {kEdit, ControlClass::Edit, "", 0, 12, 80, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER,
     0},
    {kCheck, ControlClass::Button, "C", 0, 26, 20, 10,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE, 0},
    {kDefault, ControlClass::Button, "D", 30, 26, 20, 10,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
const DialogTemplate kDialogs[] = {
    {kTestDialog, "test", "ＭＳ Ｐゴシック", 9, 0, 0, 100, 40, WS_POPUP | WS_CAPTION | DS_SETFONT,
     WS_EX_ACCEPTFILES, kItems},
};
const StringResource kStrings[] = {{7, "かなカナ(&K)"}};
const ResourceScript kScript = {kDialogs, kStrings, nullptr};

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(kTestDialog) {}

    CString m_strText;
    BOOL m_bCheck = FALSE;
    int m_nDefaultClicks = 0;
    std::vector<std::string> m_dropped;
    std::vector<UINT_PTR> m_ticks;
    std::function<void(UINT_PTR)> m_onTick;

    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_DROPFILES) {
            auto hDrop = reinterpret_cast<HDROP>(pMsg->wParam);
            const UINT n = DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < n; ++i) {
                char path[MAX_PATH];
                DragQueryFileA(hDrop, i, path, MAX_PATH);
                m_dropped.emplace_back(path);
            }
        }
        return CDialog::PreTranslateMessage(pMsg);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kEdit, m_strText);
        DDX_Check(pDX, kCheck, m_bCheck);
    }
    void OnDefault() { ++m_nDefaultClicks; }
    void OnTick(UINT_PTR nID) {
        m_ticks.push_back(nID);
        if (m_onTick) m_onTick(nID);
    }

    DECLARE_MESSAGE_MAP(TestDialog)
};

std::span<const MessageMapEntry<TestDialog>> TestDialog::GetMessageMap() {
    static const MessageMapEntry<TestDialog> entries[] = {
        {WM_COMMAND, kDefault, &TestDialog::OnDefault},
        {WM_TIMER, 0, &TestDialog::OnTick},
    };
    return entries;
}
IMPLEMENT_MESSAGE_MAP(TestDialog, CDialog)

class FrameworkTest : public testing::Test {
protected:
    FrameworkTest() {
        static int argc = 1;
        static char name[] = "framework_test";
        static char* argv[] = {name, nullptr};
        static QApplication* app = [] {
            auto* a = new QApplication(argc, argv);
            RegisterResourceScript(kScript);
            return a;
        }();
        (void)app;
    }

    // Runs the dialog with body inside its modal loop; ends it afterwards if it still runs.
    INT_PTR Run(const std::function<void()>& body) {
        QTimer::singleShot(0, [&] {
            body();
            if (dlg_.GetWidget() && dlg_.GetWidget()->isVisible()) dlg_.EndDialog(-2);
        });
        return dlg_.DoModal();
    }
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    static void ProcessFor(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    TestDialog dlg_;
};

TEST_F(FrameworkTest, TimerPeriodsHaveATenMillisecondFloor) {
    Run([&] {
        EXPECT_EQ(dlg_.SetTimer(1, 1, nullptr), 1u);
        EXPECT_EQ(dlg_.GetTimerPeriod(1), 10u);
        EXPECT_EQ(dlg_.SetTimer(2, 0, nullptr), 2u);
        EXPECT_EQ(dlg_.GetTimerPeriod(2), 10u);
        EXPECT_EQ(dlg_.SetTimer(3, 350, nullptr), 3u);
        EXPECT_EQ(dlg_.GetTimerPeriod(3), 350u);
        EXPECT_EQ(dlg_.KillTimer(3), TRUE);
        EXPECT_EQ(dlg_.KillTimer(3), FALSE);
        EXPECT_EQ(dlg_.GetTimerPeriod(3), 0u);
    });
}

TEST_F(FrameworkTest, ArmingAnArmedTimerReplacesIt) {
    Run([&] {
        dlg_.SetTimer(7, 10, nullptr);
        dlg_.SetTimer(7, 60000, nullptr);  // the 10 ms timer must be gone
        ProcessFor(100);
        EXPECT_TRUE(dlg_.m_ticks.empty());
        EXPECT_EQ(dlg_.GetTimerPeriod(7), 60000u);
    });
}

TEST_F(FrameworkTest, ABusyThreadGetsOneTickNotABacklog) {
    Run([&] {
        dlg_.SetTimer(5, 10, nullptr);
        QThread::msleep(120);  // twelve periods pass without the event loop
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg_.m_ticks, std::vector<UINT_PTR>{5});
        dlg_.KillTimer(5);
        ProcessFor(30);
        EXPECT_EQ(dlg_.m_ticks.size(), 1u);
    });
}

TEST_F(FrameworkTest, EndDialogFromATimerHandlerEndsTheModalLoop) {
    dlg_.m_onTick = [&](UINT_PTR) { dlg_.EndDialog(42); };
    QTimer::singleShot(0, [&] { dlg_.SetTimer(1, 10, nullptr); });
    EXPECT_EQ(dlg_.DoModal(), 42);
}

// A dialog made by Create stands beside its owner: no modal loop, the owner's controls work; Esc
// hides it at once and it is destroyed (WM_DESTROY, then PostNcDestroy) once back in the loop.
TEST_F(FrameworkTest, ADialogBesideItsOwnerIsUsableWithItAndGoesAfterItsHandler) {
    struct Beside : TestDialog {
        int destroyedNotes = 0;
        void PostNcDestroy() override { ++destroyedNotes; }
    };
    Run([&] {
        Beside beside;
        ASSERT_TRUE(beside.Create());
        EXPECT_FALSE(beside.Create()) << "once at a time";
        QWidget* window = beside.GetWidget();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isModal());
        EXPECT_NE(window->parentWidget(), dlg_.GetWidget());
        Item(kEdit)->setFocus();
        QTest::keyClick(Item(kEdit), Qt::Key_Return);
        EXPECT_EQ(dlg_.m_nDefaultClicks, 1) << "the owner answers beside it";

        beside.GetDlgItem(kEdit)->GetWidget()->setFocus();
        QTest::keyClick(beside.GetDlgItem(kEdit)->GetWidget(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        EXPECT_NE(beside.GetWidget(), nullptr) << "not destroyed under its handler";
        ProcessFor(50);
        EXPECT_EQ(beside.GetWidget(), nullptr);
        EXPECT_EQ(beside.destroyedNotes, 1);
        EXPECT_TRUE(dlg_.GetWidget()->isVisible());
        ASSERT_TRUE(beside.Create()) << "made again after it went";
    });
}

TEST_F(FrameworkTest, TextExchangeConvertsBetweenCp932AndTheEditBox) {
    Run([&] {
        auto* edit = qobject_cast<QLineEdit*>(Item(kEdit));
        ASSERT_NE(edit, nullptr);
        dlg_.m_strText = CString("\x93\xfa\x96\x7b");  // 日本 in CP932
        dlg_.m_bCheck = TRUE;
        dlg_.UpdateData(FALSE);
        EXPECT_EQ(edit->text(), QStringLiteral("日本"));
        EXPECT_TRUE(qobject_cast<QPushButton*>(Item(kCheck))->isChecked());

        edit->setText(QStringLiteral("かな€😀a"));
        QTest::mouseClick(Item(kCheck), Qt::LeftButton);
        dlg_.UpdateData(TRUE);
        EXPECT_EQ(dlg_.m_strText.str(), std::string("\x82\xa9\x82\xc8??a"));
        EXPECT_EQ(dlg_.m_bCheck, FALSE);
    });
}

TEST_F(FrameworkTest, TextExchangeComposesCombiningMarksAndDropsVariationSelectors) {
    Run([&] {
        auto* edit = qobject_cast<QLineEdit*>(Item(kEdit));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromUtf8("か\u3099っこう葛\U000e0100"));
        dlg_.UpdateData(TRUE);
        EXPECT_EQ(dlg_.m_strText.str(), std::string("\x82\xaa\x82\xc1\x82\xb1\x82\xa4\x8a\x8b"));
    });
}

struct SingleLineCase {
    const char* name;
    const char16_t* text;
    const char16_t* line;
};

class SingleLineTextTest : public testing::TestWithParam<SingleLineCase> {};

TEST_P(SingleLineTextTest, LineBreaksBecomeSpacesAndTheLastOnesGo) {
    const SingleLineCase& c = GetParam();
    EXPECT_EQ(SingleLineText(QString::fromUtf16(c.text)), QString::fromUtf16(c.line));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleLineTextTest,
    testing::Values(SingleLineCase{"CrLf", u"行きます\r\n田中君は\r\n来ました",
                                   u"行きます 田中君は 来ました"},
                    SingleLineCase{"Lf", u"行きます\n田中君は", u"行きます 田中君は"},
                    SingleLineCase{"Cr", u"行きます\r田中君は", u"行きます 田中君は"},
                    SingleLineCase{"LfCrIsTwoBreaks", u"上\n\r手", u"上  手"},
                    SingleLineCase{"BlankLineBetween", u"上\n\n手", u"上  手"},
                    SingleLineCase{"UnicodeSeparators", u"上\u2028手\u2029足", u"上 手 足"},
                    SingleLineCase{"TrailingBreaksLeftOut", u"日本\r\n\n", u"日本"},
                    SingleLineCase{"OnlyBreaks", u"\r\n", u""},
                    SingleLineCase{"LeadingBreakAndSpacesKept", u"\n 日本 ", u"  日本 "},
                    SingleLineCase{"NoBreakUnchanged", u"日本\t語 ", u"日本\t語 "},
                    SingleLineCase{"Empty", u"", u""}),
    [](const testing::TestParamInfo<SingleLineCase>& info) { return info.param.name; });

TEST_F(FrameworkTest, APasteOfLinesIsOneLineAndOneStepOfUndo) {
    Run([&] {
        auto* edit = qobject_cast<QLineEdit*>(Item(kEdit));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClicks(edit, "ab");
        QGuiApplication::clipboard()->setText(QStringLiteral("上\r\n手\n"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("ab上 手"));
        QTest::keyClicks(edit, "c");
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("ab上 手"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("ab"));

        // Over a selection, with Shift+Insert, the other paste key.
        edit->setSelection(0, 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("x\ry"));
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("x yb"));

        // Text without a line break is pasted as the line edit pastes it.
        QGuiApplication::clipboard()->setText(QStringLiteral("\t日"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("x y\t日b"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QStringLiteral("x yb"));
    });
}

TEST_F(FrameworkTest, TheMenusPasteOfLinesIsOneLine) {
    Run([&] {
        auto* edit = qobject_cast<QLineEdit*>(Item(kEdit));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("今\n日\n"));
        const ShownMenu shown =
            CaptureMenu([&] { RightClick(edit); },
                        [&](QMenu* menu) {
                            for (int i = 0; i < menu->actions().size(); ++i)
                                if (menu->actions()[i]->text().startsWith(QLineEdit::tr("&Paste")))
                                    ClickItem(menu, i);
                        });
        EXPECT_TRUE(shown.opened);
        EXPECT_EQ(edit->text(), QStringLiteral("今 日"));
    });
}

TEST_F(FrameworkTest, EnterClicksTheDefaultButtonAndEscCancels) {
    const INT_PTR result = Run([&] {
        Item(kEdit)->setFocus();
        QTest::keyClick(Item(kEdit), Qt::Key_Return);
        EXPECT_EQ(dlg_.m_nDefaultClicks, 1);
        QTest::keyClick(Item(kEdit), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(FrameworkTest, FocusStartsOnTheFirstTabStop) {
    Run([&] { EXPECT_EQ(dlg_.GetWidget()->focusWidget(), Item(kOther)); });
}

TEST_F(FrameworkTest, DroppedLocalFilesReachPreTranslationAsADropHandle) {
    Run([&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")),
                      QUrl(QStringLiteral("https://example.org/x")),
                      QUrl::fromLocalFile(QStringLiteral("/tmp/かな.txt"))});
        QWidget* window = dlg_.GetWidget();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &drop);
    });
    EXPECT_EQ(dlg_.m_dropped, (std::vector<std::string>{"/tmp/a b.txt", "/tmp/かな.txt"}));
}

TEST_F(FrameworkTest, LoadStringGivesCp932) {
    CString s;
    ASSERT_TRUE(s.LoadString(7));
    EXPECT_EQ(s.str(), Utf8ToCp932("かなカナ(&K)"));
    EXPECT_FALSE(s.LoadString(8));
}

struct UnitsCase {
    DialogBaseUnits units;
    int x, y, cx, cy;
    QRect pixels;
};

class DialogUnitsTest : public FrameworkTest, public testing::WithParamInterface<UnitsCase> {};

TEST_P(DialogUnitsTest, QuarterWidthAndEighthHeightRounded) {
    const UnitsCase& c = GetParam();
    EXPECT_EQ(DialogUnitsToPixels(c.units, c.x, c.y, c.cx, c.cy), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Rects, DialogUnitsTest,
    testing::Values(UnitsCase{{6, 12}, 15, 76, 135, 14, QRect(23, 114, 203, 21)},
                    UnitsCase{{6, 12}, 135, 0, 15, 15, QRect(203, 0, 23, 23)},
                    UnitsCase{{7, 13}, 4, 63, 8, 10, QRect(7, 102, 14, 16)},
                    UnitsCase{{5, 11}, 1, 1, 1, 1, QRect(1, 1, 1, 1)}));

TEST_F(FrameworkTest, BaseUnitsComeFromTheTemplateFont) {
    const QFont font = DialogFont("ＭＳ Ｐゴシック", 9);
    // On a desktop without the template's face its metric twin stands in.
    if (!QFontDatabase::families().contains(QStringLiteral("ＭＳ Ｐゴシック"))) {
        EXPECT_EQ(font.family(), QStringLiteral("IPAPGothic"));
    }
    EXPECT_EQ(font.pixelSize(), 12);  // 9 points at 96 dots per inch
    const QFontMetrics m(font);
    int sum = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        sum += m.horizontalAdvance(QChar(c)) + m.horizontalAdvance(QChar(c + 32));
    const DialogBaseUnits units = BaseUnitsOf(font);
    EXPECT_EQ(units.cx, (sum + 26) / 52);
    EXPECT_EQ(units.cy, m.height());
    // The window is the template's size in those units.
    Run([&] {
        EXPECT_EQ(dlg_.GetWidget()->size(),
                  QSize((100 * units.cx + 2) / 4, (40 * units.cy + 4) / 8));
    });
}

}  // namespace
