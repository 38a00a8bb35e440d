// The window menu during a reading: it opens while the read-aloud's text is still being
// converted (the conversion runs off the window's thread), and an open menu follows the
// reading's state: Stop Reading goes grey when the reading ends under it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <future>

#include "platform/encoding.h"
#include "platform/reverse_conversion.h"
#include "tests/ui/menu_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

const QString kStop = QStringLiteral("&Stop Reading");

class MenuDuringReadingTest : public UiTest {
protected:
    // The window's read-aloud conversion made to wait (five seconds at most) until Release.
    void HoldTheConversion() {
        dlg_.m_readAloud.SetConvert(
            [this, released = released_](HWND hWnd, const std::string& text,
                                         ReverseConversionSegments* source) {
                converting_ = true;
                released.wait_for(std::chrono::seconds(5));
                ReadAloudConversion::Result r;
                r.found = GetFirstReverseConversion(hWnd, text.c_str(), r.candidate);
                if (source) source->LineAt(r.candidate, 0);
                converted_ = true;
                return r;
            });
    }
    void Release() { release_.set_value(); }
    // Runs inside(), once the conversion has started, in the event loop that waits for it.
    void WhileConverting(const std::function<void()>& inside) {
        QTimer::singleShot(0, [this, inside] {
            EXPECT_TRUE(ProcessUntil([&] { return converting_.load(); }));
            inside();
            Release();
        });
    }

    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    QLineEdit* Box() { return qobject_cast<QLineEdit*>(Item(IDC_TEXT)); }

    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    std::atomic<bool> converting_{false};
    std::atomic<bool> converted_{false};
    CSoroneDlg dlg_;
};

// While the read-aloud's text is converted, the menu opens, Stop Reading enabled in it; then the
// reading follows as usual.
TEST_F(MenuDuringReadingTest, TheMenuOpensWhileTheTextIsBeingConverted) {
    HoldTheConversion();
    ShownMenu during;
    bool openedWhileConverting = false;
    RunModal(dlg_, [&] {
        Box()->setText(QStringLiteral("日本"));
        Box()->setFocus();
        WhileConverting([&] {
            during = CaptureMenu([&] { RightClick(Item(IDC_KANA_A)); });
            openedWhileConverting = during.opened && !converted_;
        });
        QTest::keyClick(Box(), Qt::Key_Return);
        EXPECT_TRUE(converted_);
        EXPECT_EQ(dlg_.m_strQueue.str(), Utf8ToCp932("にほん"));
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
    });
    EXPECT_TRUE(openedWhileConverting);
    const int stop = during.IndexOf(kStop);
    ASSERT_GE(stop, 0);
    EXPECT_TRUE(during.items[static_cast<std::size_t>(stop)].enabled)
        << "a read-aloud being converted is a reading";
    EXPECT_EQ(output_.played, (std::vector<int>{21, 29, 47}));
}

// Stop Reading chosen while the text is converted: nothing of it is read.
TEST_F(MenuDuringReadingTest, StopReadingWhileConvertingReadsNothing) {
    HoldTheConversion();
    RunModal(dlg_, [&] {
        Box()->setText(QStringLiteral("かな"));
        Box()->setFocus();
        WhileConverting([&] {
            CaptureMenu([&] { RightClick(Item(IDC_KANA_A)); },
                        [&](QMenu* menu) {
                            for (int i = 0; i < menu->actions().size(); ++i)
                                if (menu->actions()[i]->text() == kStop) ClickItem(menu, i);
                        });
            // The reading is over at once, though the conversion has not ended.
            EXPECT_FALSE(dlg_.m_readAloud.Busy());
            EXPECT_FALSE(converted_);
            const ShownMenu after = CaptureMenu([&] { RightClick(Item(IDC_KANA_A)); });
            const int stop = after.IndexOf(kStop);
            ASSERT_GE(stop, 0);
            EXPECT_FALSE(after.items[static_cast<std::size_t>(stop)].enabled);
        });
        QTest::keyClick(Box(), Qt::Key_Return);
        EXPECT_FALSE(dlg_.m_readAloud.Busy());
        EXPECT_EQ(dlg_.GetTimerPeriod(TIMER_READ), 0u);
        QTest::qWait(3 * static_cast<int>(READ_INTERVAL));
    });
    EXPECT_TRUE(output_.played.empty());
}

// A file dropped while the text is converted is read after it, as it was dropped after it.
TEST_F(MenuDuringReadingTest, AFileDroppedWhileConvertingFollowsTheReading) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl file = WriteFile(dir, "a.txt", Utf8ToCp932("あ"));
    HoldTheConversion();
    RunModal(dlg_, [&] {
        Box()->setText(QStringLiteral("日本"));
        Box()->setFocus();
        WhileConverting([&] {
            DropOn(dlg_.GetWidget(), {file});
            EXPECT_TRUE(output_.played.empty());
        });
        QTest::keyClick(Box(), Qt::Key_Return);
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
    });
    EXPECT_EQ(output_.played, (std::vector<int>{21, 29, 47, 0}));
}

// A menu opened during a reading shows Stop Reading enabled, and disabled as soon as the reading
// ends while the menu is still open.
TEST_F(MenuDuringReadingTest, AnOpenMenuShowsTheReadingsEnd) {
    bool enabledWhileReading = false;
    bool enabledAfterTheEnd = true;
    RunModal(dlg_, [&] {
        Box()->setText(QStringLiteral("かなかな"));
        QTest::mouseClick(Item(IDC_READ), Qt::LeftButton);
        ASSERT_TRUE(ProcessUntil([&] { return !output_.played.empty(); }));
        CaptureMenu([&] { RightClick(Item(IDC_KANA_A)); },
                    [&](QMenu* menu) {
                        QAction* stop = nullptr;
                        for (QAction* a : menu->actions())
                            if (a->text() == kStop) stop = a;
                        ASSERT_NE(stop, nullptr);
                        enabledWhileReading = stop->isEnabled();
                        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
                        enabledAfterTheEnd = stop->isEnabled();
                    });
    });
    EXPECT_TRUE(enabledWhileReading);
    EXPECT_FALSE(enabledAfterTheEnd);
}

}  // namespace
