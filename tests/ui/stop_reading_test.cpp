// "Stop reading" in the window menu: enabled only while a reading is on, it ends the reading as
// the end of a text does; the next read-aloud or drop starts afresh.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/encoding.h"
#include "tests/ui/menu_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

const QString kStop = QStringLiteral("&Stop Reading");

class StopReadingTest : public UiTest {
protected:
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    // Opens the window menu and, when choose holds, clicks "Stop reading" in it.
    ShownMenu Menu(bool choose) {
        return CaptureMenu([&] { RightClick(Item(IDC_KANA_A)); },
                           [&](QMenu* menu) {
                               for (int i = 0; choose && i < menu->actions().size(); ++i)
                                   if (menu->actions()[i]->text() == kStop) ClickItem(menu, i);
                           });
    }
    bool StopEnabled() {
        const ShownMenu shown = Menu(false);
        const int i = shown.IndexOf(kStop);
        EXPECT_GE(i, 0);
        return i >= 0 && shown.items[static_cast<std::size_t>(i)].enabled;
    }
    void ReadAloud(const char* utf8) {
        qobject_cast<QLineEdit*>(Item(IDC_TEXT))->setText(QString::fromUtf8(utf8));
        Item(IDC_TEXT)->setFocus();
        QTest::keyClick(Item(IDC_TEXT), Qt::Key_Return);
    }
    // Lets the reading timer tick for n periods.
    static void Wait(int nTicks) { QTest::qWait(nTicks * static_cast<int>(READ_INTERVAL)); }
    void ExpectIdle() {
        EXPECT_TRUE(dlg_.m_strQueue.IsEmpty());
        EXPECT_EQ(dlg_.m_nPos, 0);
        EXPECT_EQ(dlg_.GetTimerPeriod(TIMER_READ), 0u);
    }

    CSoroneDlg dlg_;
};

TEST_F(StopReadingTest, EnabledOnlyWhileReading) {
    RunModal(dlg_, [&] {
        EXPECT_FALSE(StopEnabled());
        ReadAloud("かなかなかなかな");
        EXPECT_TRUE(StopEnabled());
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_FALSE(StopEnabled());
    });
}

TEST_F(StopReadingTest, EndsTheReadingOfAMegabyteDropWithinOneTickAndTheNextDropStartsAfresh) {
    QTemporaryDir dir;
    std::string big;
    const std::string kana = Utf8ToCp932("かな\r\n");
    while (big.size() < (1u << 20)) big += kana;
    const QUrl bigFile = WriteFile(dir, "big.txt", big);
    const QUrl small = WriteFile(dir, "small.txt", Utf8ToCp932("あ"));
    RunModal(dlg_, [&] {
        DropOn(dlg_.GetWidget(), {bigFile});
        ASSERT_TRUE(ProcessUntil([&] { return output_.played.size() >= 3; }));
        Menu(true);
        const std::size_t heard = output_.played.size();
        ExpectIdle();
        Wait(3);
        EXPECT_EQ(output_.played.size(), heard);
        EXPECT_FALSE(StopEnabled());

        DropOn(dlg_.GetWidget(), {small});
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        ASSERT_EQ(output_.played.size(), heard + 1);
        EXPECT_EQ(output_.played.back(), 0);
    });
}

TEST_F(StopReadingTest, TheNextReadAloudStartsFromItsBeginning) {
    RunModal(dlg_, [&] {
        ReadAloud("かなかなかなかなかなかな");
        ASSERT_TRUE(ProcessUntil([&] { return output_.played.size() >= 1; }));
        Menu(true);
        ExpectIdle();
        output_.played.clear();
        ReadAloud("なか");
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(output_.played, (std::vector<int>{20, 5}));
    });
}

TEST_F(StopReadingTest, EscStillClosesTheWindowWhileReading) {
    const INT_PTR result = RunModal(dlg_, [&] {
        ReadAloud("かなかなかなかな");
        QTest::keyClick(Item(IDC_TEXT), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
