// The main window under load, driven through its real widgets offscreen: long runs of clicks,
// read-alouds and About boxes while a text is being read. Run in the sanitizer build, these are
// also the leak checks of the window.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/heap.h"
#include "platform/ime.h"
#include "reading/reader.h"
#include "tests/ui/ui_test_support.h"
#include "ui/sorone_dlg.h"

namespace {

constexpr int kRuns = 1000;

// いろはにほへと: seven kana and their clips.
const char kIroha[] = "いろはにほへと";
const std::vector<int> kIrohaClips = {1, 44, 25, 21, 29, 28, 19};

class LoadTest : public UiTest {
protected:
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    INT_PTR Run(const std::function<void()>& body) { return RunModal(dlg_, body); }
    // Starts reading text as a text source does: the queue, the position, the armed timer.
    void StartReading(const char* utf8) {
        dlg_.m_strQueue = CString(Utf8ToCp932(utf8));
        dlg_.m_nPos = 0;
        ASSERT_EQ(dlg_.SetTimer(TIMER_READ, READ_INTERVAL, nullptr), TIMER_READ);
    }
    bool Idle() { return dlg_.m_strQueue.IsEmpty() && dlg_.m_nPos == 0; }
    // One tick of the reading timer, as the timer delivers it.
    void Tick() { dlg_.SendMessage(WM_TIMER, TIMER_READ, 0); }
    // Ticks until the reader stops, without waiting a timer period for each; true if it did.
    bool ReadToTheEnd() {
        for (int n = 0; n < 100000 && !Idle(); ++n) Tick();
        return Idle();
    }
    void Type(const char* utf8) {
        qobject_cast<QLineEdit*>(Item(IDC_TEXT))->setText(QString::fromUtf8(utf8));
    }
    void ReadAloud() { QTest::mouseClick(Item(IDC_READ), Qt::LeftButton); }

    CSoroneDlg dlg_;
};

TEST_F(LoadTest, ThousandChartClicksInARowEachPlayTheirClip) {
    std::vector<int> expected;
    Run([&] {
        for (int i = 0; i < kRuns; ++i) {
            const int k = (i * 5) % KANA_CLIP_COUNT;  // every button, in a scattered order
            QTest::mouseClick(Item(ChartButtonId(k)), Qt::LeftButton);
            expected.push_back(k);
        }
        EXPECT_TRUE(dlg_.GetWidget()->isVisible());
    });
    EXPECT_EQ(output_.played, expected);
}

TEST_F(LoadTest, ThousandReadAloudsInARowEachStartOver) {
    // Two texts by turns, so that each request is converted afresh; the last is 日本.
    const char* texts[] = {"大阪", "日本"};
    const int firstClips[] = {4, 21};  // お, に
    std::vector<int> expected;
    Run([&] {
        for (int i = 0; i < kRuns; ++i) {
            Type(texts[i % 2]);
            ReadAloud();
            Tick();  // the first kana, then the next request drops the rest
            expected.push_back(firstClips[i % 2]);
        }
        ASSERT_TRUE(ProcessUntil([&] { return Idle(); }));
    });
    expected.insert(expected.end(), {29, 47});  // ほ ん
    EXPECT_EQ(output_.played, expected);
    EXPECT_EQ(sorone::ime_testing::LiveContextCount(), 0);
    EXPECT_EQ(sorone::heap_testing::LiveBlockCount(), 0);
}

TEST_F(LoadTest, DropsWhileReadingFollowOnInOrder) {
    constexpr int kDrops = 100;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl kana = WriteFile(dir, "kana file.txt", Utf8ToCp932("あい"));
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    std::vector<int> expected = {5};  // か of かな, before the drops
    Run([&] {
        Type("かな");
        ReadAloud();
        Tick();
        for (int i = 0; i < kDrops; ++i) {
            // A text file among things that hold none: a folder, a FIFO nobody writes to, a path
            // that is gone.
            DropOn(dlg_.GetWidget(),
                   {QUrl::fromLocalFile(dir.path()), kana, QUrl::fromLocalFile(fifo),
                    QUrl::fromLocalFile(dir.filePath("removed.txt"))});
            Tick();
            expected.push_back(i == 0 ? 20 : (i % 2 ? 0 : 1));  // な, then あいあい...
        }
        EXPECT_TRUE(ReadToTheEnd());
    });
    // Each tick above read one kana; the rest of the dropped text follows.
    for (int i = kDrops; i < 2 * kDrops + 1; ++i) expected.push_back(i % 2 ? 0 : 1);
    EXPECT_EQ(output_.played, expected);
}

TEST_F(LoadTest, AboutBoxOpenedAgainAndAgainWhileReading) {
    constexpr int kBoxes = 20;
    int boxesSeen = 0;
    std::vector<int> playedWhileOpen;
    Run([&] {
        StartReading((std::string(kIroha) + kIroha + kIroha).c_str());
        for (int i = 0; i < kBoxes && !Idle(); ++i) {
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, dlg_.GetWidget());
                ++boxesSeen;
                // The box's modal loop goes on dispatching the reading ticks.
                const std::size_t before = output_.played.size();
                ProcessUntil([&] { return output_.played.size() > before || Idle(); });
                playedWhileOpen.insert(playedWhileOpen.end(), output_.played.begin() + before,
                                       output_.played.end());
                static_cast<CDialog*>(CWnd::FromWidget(box))->EndDialog(IDOK);
            });
            dlg_.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
            EXPECT_EQ(QApplication::activeModalWidget(), dlg_.GetWidget());
        }
        ProcessUntil([&] { return Idle(); });
    });
    EXPECT_EQ(boxesSeen, kBoxes);
    EXPECT_GE(playedWhileOpen.size(), static_cast<std::size_t>(kBoxes));
    std::vector<int> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), kIrohaClips.begin(), kIrohaClips.end());
    EXPECT_EQ(output_.played, expected);
    EXPECT_TRUE(Idle());
}

}  // namespace
