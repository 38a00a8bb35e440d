// Natural voicing through the window: read-alouds and dropped files in either mode.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "platform/encoding.h"
#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

class NaturalVoicingTest : public UiTest {
protected:
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    QLineEdit* Box() { return qobject_cast<QLineEdit*>(Item(IDC_TEXT)); }
    static std::string Sjis(const char* utf8) { return Utf8ToCp932(utf8); }

    // Reads typed aloud with write-back on and waits for the reading to end.
    void ReadAloud(const char* typed) {
        Box()->setText(QString::fromUtf8(typed));
        QTest::mouseClick(Item(IDC_WRITEBACK), Qt::LeftButton);
        QTest::mouseClick(Item(IDC_READ), Qt::LeftButton);
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
    }

    CSoroneDlg dlg_;
};

TEST_F(NaturalVoicingTest, ReadAloudVoicesMoraeAndParticlesAsSpoken) {
    dlg_.m_natural.SetOn(true);
    RunModal(dlg_, [&] {
        ReadAloud("今日は学校へ");
        // きょ う わ が (pause) こ う え; the box still shows the spelling.
        EXPECT_EQ(output_.played, (std::vector<int>{78, 2, 45, 50, 49, 9, 2, 3}));
        EXPECT_EQ(Box()->text(), QStringLiteral("きょうはがっこうへ"));
    });
}

TEST_F(NaturalVoicingTest, OffReadsAsTheChartsRecordings) {
    RunModal(dlg_, [&] {
        ReadAloud("今日は学校へ");
        EXPECT_EQ(output_.played, (std::vector<int>{6, 39, 2, 25, 5, 17, 9, 2, 28}));
    });
}

// A dropped file is not converted, so its は and へ are voiced as spelled.
TEST_F(NaturalVoicingTest, DroppedFileIsVoicedAsSpelled) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl file = WriteFile(dir, "a.txt", Sjis("きょうはがっこうへ"));
    dlg_.m_natural.SetOn(true);
    RunModal(dlg_, [&] {
        DropOn(dlg_.GetWidget(), {file});
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(output_.played, (std::vector<int>{78, 2, 25, 50, 49, 9, 2, 28}));
    });
}

// A file dropped while a converted text is read follows it; only the text's particles change.
TEST_F(NaturalVoicingTest, FileDroppedWhileReadingKeepsItsSpelling) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl file = WriteFile(dir, "a.txt", Sjis("は"));
    dlg_.m_natural.SetOn(true);
    RunModal(dlg_, [&] {
        Box()->setText(QStringLiteral("私は"));
        QTest::mouseClick(Item(IDC_READ), Qt::LeftButton);
        DropOn(dlg_.GetWidget(), {file});
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        // わ た し わ, then the file's は.
        EXPECT_EQ(output_.played, (std::vector<int>{45, 15, 11, 45, 25}));
    });
}

}  // namespace
