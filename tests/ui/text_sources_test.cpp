// The window's text sources: the read-aloud command with its reverse conversion and
// write-back, and files dropped on the window.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "platform/encoding.h"
#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

class TextSourcesTest : public UiTest {
protected:
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    QLineEdit* Box() { return qobject_cast<QLineEdit*>(Item(IDC_TEXT)); }
    static std::string Sjis(const char* utf8) { return Utf8ToCp932(utf8); }

    CSoroneDlg dlg_;
};

struct ReadAloudCase {
    const char* name;
    const char* typed;
    bool writeBack;
    const char* queue;  // UTF-8
    const char* boxAfter;
};

class ReadAloudTest : public TextSourcesTest, public testing::WithParamInterface<ReadAloudCase> {};

TEST_P(ReadAloudTest, EnterInTheBoxReadsItsReading) {
    const ReadAloudCase& c = GetParam();
    RunModal(dlg_, [&] {
        dlg_.m_strQueue = CString(Sjis("まえ"));
        dlg_.m_nPos = 2;
        Box()->setText(QString::fromUtf8(c.typed));
        if (c.writeBack) QTest::mouseClick(Item(IDC_WRITEBACK), Qt::LeftButton);
        Box()->setFocus();
        QTest::keyClick(Box(), Qt::Key_Return);
        EXPECT_EQ(dlg_.m_strQueue.str(), Sjis(c.queue));
        EXPECT_EQ(dlg_.m_nPos, 0);
        EXPECT_EQ(dlg_.GetTimerPeriod(TIMER_READ), READ_INTERVAL);
        EXPECT_EQ(Box()->text(), QString::fromUtf8(c.boxAfter));
        dlg_.KillTimer(TIMER_READ);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadAloudTest,
    testing::Values(ReadAloudCase{"KanjiWriteBackOff", "日本", false, "にほん", "日本"},
                    ReadAloudCase{"KanjiWriteBackOn", "日本", true, "にほん", "にほん"},
                    ReadAloudCase{"EmptyBoxWriteBackOn", "", true, "?", "?"},
                    ReadAloudCase{"EmptyBoxWriteBackOff", "", false, "?", ""},
                    ReadAloudCase{"MixedText", "今日はABC", true, "きょうはABC", "きょうはABC"}),
    [](const testing::TestParamInfo<ReadAloudCase>& info) { return info.param.name; });

TEST_F(TextSourcesTest, ReadButtonVoicesTheReadingClipByClip) {
    RunModal(dlg_, [&] {
        Box()->setText(QStringLiteral("日本"));
        QTest::mouseClick(Item(IDC_READ), Qt::LeftButton);
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(output_.played, (std::vector<int>{21, 29, 47}));
        EXPECT_EQ(dlg_.GetTimerPeriod(TIMER_READ), 0u);
    });
}

TEST_F(TextSourcesTest, PastedLinesAreReadAsPhrasesApart) {
    // Run together, 上手 is one word (じょうず).
    RunModal(dlg_, [&] {
        Box()->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("上\r\n手\r\n"));
        QTest::keyClick(Box(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Box()->text(), QStringLiteral("上 手"));
        QTest::keyClick(Box(), Qt::Key_Return);
        EXPECT_EQ(dlg_.m_strQueue.str(), Sjis("うえ て"));
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(output_.played, (std::vector<int>{2, 3, SOUND_QUESTION, 18}));
    });
}

TEST_F(TextSourcesTest, DroppedFilesFollowWhatIsBeingReadInOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl first = WriteFile(dir, "first.txt", Sjis("あ\r\nい"));
    const QUrl second = WriteFile(dir, "second.txt", Sjis("う"));
    RunModal(dlg_, [&] {
        dlg_.m_strQueue = CString(Sjis("かな"));
        dlg_.m_nPos = 2;
        DropOn(dlg_.GetWidget(),
               {first, QUrl(QStringLiteral("https://example.org/x.txt")),
                QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.txt"))), second});
        EXPECT_EQ(dlg_.m_strQueue.str(), Sjis("かなあ\nいう"));
        EXPECT_EQ(dlg_.m_nPos, 2);
        EXPECT_EQ(dlg_.GetTimerPeriod(TIMER_READ), READ_INTERVAL);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the wait cursor is gone again
        dlg_.KillTimer(TIMER_READ);
    });
}

TEST_F(TextSourcesTest, ADropOnTheIdleReaderIsReadFromItsStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl file = WriteFile(dir, "a.txt", Sjis("あ\n"));
    RunModal(dlg_, [&] {
        DropOn(dlg_.GetWidget(), {file});
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(output_.played, (std::vector<int>{0, 48}));
    });
}

}  // namespace
