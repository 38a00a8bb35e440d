// A dropped file's text shown while it is read: the panel beside the window with the character
// being voiced selected, the file's name in the window's title; both gone when the reading
// moves on or ends. And the bookkeeping of which queue bytes are whose, on its own.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "platform/encoding.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dropped_text_view.h"
#include "ui/sorone_dlg.h"

namespace {

// Ranges are half-open: a file added with 4 and 10 owns bytes 4 to 9, and byte 10 is already the
// next file's.
TEST(DroppedTextsTest, EachQueueByteBelongsToTheFileThatPutItThere) {
    DroppedTexts files;
    files.Add("a.txt", 4, 10);
    files.Add("empty.txt", 10, 10);  // added nothing: not kept
    files.Add("b.txt", 10, 12);
    // The positions sit on both sides of each boundary: 3 and 4 around the start of a.txt, 9 and
    // 10 where it meets b.txt, 11 and 12 around the end of b.txt.
    const struct {
        std::ptrdiff_t pos;
        const char* path;  // null: no file's
    } cases[] = {{0, nullptr},  {3, nullptr},  {4, "a.txt"},  {9, "a.txt"},
                 {10, "b.txt"}, {11, "b.txt"}, {12, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        // At gives an index into files, or -1 when no file owns the byte.
        const int i = files.At(c.pos);
        if (!c.path) {
            EXPECT_EQ(i, -1);
        } else {
            // Fatal on purpose: going on with -1 would index files out of range.
            ASSERT_GE(i, 0);
            EXPECT_EQ(files[i].path, c.path);
        }
    }
    // Byte 5 was a.txt's until here, so -1 afterwards shows that Clear forgot the range.
    files.Clear();
    EXPECT_EQ(files.At(5), -1);
}

// What the window showed at each clip.
struct Seen {
    int clip;
    QString title;
    // False both when there is no panel and when it exists but is hidden.
    bool panelShown;
    QString panelText;
    // Empty when there is no panel as well as when nothing is selected in it.
    QString selected;
};

class DroppedTextTest : public UiTest {
protected:
    // Looks at the window as each clip plays.
    class WatchingOutput : public RecordingWaveOutput {
    public:
        explicit WatchingOutput(DroppedTextTest& test) : m_test(test) {}
        // Records the window's state from inside the call that plays the clip, so title, panel and
        // selection have to be up to date before the clip is played, not after.
        bool Play(const WaveFormat& f, const std::uint8_t* samples, std::size_t bytes) override {
            // Has to come first: the base call adds the clip to played, which is read back below
            // as played.back().
            RecordingWaveOutput::Play(f, samples, bytes);
            QPlainTextEdit* panel = m_test.dlg_.m_dropped.Panel();
            m_test.seen_.push_back({played.back(), m_test.dlg_.GetWidget()->windowTitle(),
                                    panel && panel->isVisible(),
                                    panel ? panel->toPlainText() : QString(),
                                    panel ? panel->textCursor().selectedText() : QString()});
            return true;
        }

    private:
        DroppedTextTest& m_test;
    };

    void SetUp() override {
        UiTest::SetUp();
        // Installed after the base SetUp so that watching_ is the output left in place for the
        // test.
        SetWaveOutput(&watching_);
    }

    // Runs arrange(window), drops a file on the window, runs look(window) once its first clip
    // has played and lets it be read to its end.
    void DropAndLook(const std::function<void(QWidget*)>& arrange,
                     const std::function<void(QWidget*)>& look) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // Three kana, so that text is still waiting to be read when look runs at the first clip.
        const QUrl file = WriteFile(dir, "a.txt", Utf8ToCp932("あいう"));
        RunModal(dlg_, [&] {
            QWidget* window = dlg_.GetWidget();
            arrange(window);
            DropOn(window, {file});
            ASSERT_TRUE(ProcessUntil([&] { return !seen_.empty(); }));
            look(window);
            // Waits for the queue to drain before the body ends, so the window is not left in
            // mid-reading.
            ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        });
    }

    CSoroneDlg dlg_;
    // Holds a reference to a fixture still being constructed; it is used only once SetUp has
    // installed it, when seen_ exists too.
    WatchingOutput watching_{*this};
    std::vector<Seen> seen_;
};

TEST_F(DroppedTextTest, TheFileBeingReadIsShownWithItsNameInTheTitle) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl first = WriteFile(dir, "first.txt", Utf8ToCp932("あい\r\nう"));  // Shift_JIS
    const QUrl second = WriteFile(dir, "second.txt", "かき");                   // UTF-8
    RunModal(dlg_, [&] {
        // Taken before the drop, as the title that the file names are appended to and that must
        // come back at the end.
        const QString title = dlg_.GetWidget()->windowTitle();
        DropOn(dlg_.GetWidget(), {first, second});
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        // The CR LF of the first file plays as one clip, 48, and stands as a single newline in the
        // panel. The panel holds one file's text at a time, never both joined.
        const struct {
            int clip;
            const char* file;
            const char* text;
            const char* selected;  // null: not looked at (the line's end)
        } expected[] = {
            {0, "first.txt", "あい\nう", "あ"},     {1, "first.txt", "あい\nう", "い"},
            {48, "first.txt", "あい\nう", nullptr}, {2, "first.txt", "あい\nう", "う"},
            {5, "second.txt", "かき", "か"},        {6, "second.txt", "かき", "き"},
        };
        // Fatal, since the loop indexes expected by the size of seen_.
        ASSERT_EQ(seen_.size(), std::size(expected));
        for (std::size_t i = 0; i < seen_.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& e = expected[i];
            EXPECT_EQ(seen_[i].clip, e.clip);
            EXPECT_EQ(seen_[i].title, title + QStringLiteral(" - ") + QString::fromUtf8(e.file));
            EXPECT_TRUE(seen_[i].panelShown);
            EXPECT_EQ(seen_[i].panelText, QString::fromUtf8(e.text));
            if (e.selected) {
                EXPECT_EQ(seen_[i].selected, QString::fromUtf8(e.selected));
            }
        }
        // Read to its end: the window's own title, no panel.
        EXPECT_EQ(dlg_.GetWidget()->windowTitle(), title);
        // The panel object outlives the reading and is only hidden, so it can still be asked here.
        EXPECT_FALSE(dlg_.m_dropped.Panel()->isVisible());
    });
}

TEST_F(DroppedTextTest, ThePanelGoesOnTheLeftWhereTheRightHasNoRoom) {
    DropAndLook(
        [](QWidget* window) {
            // QRect::right() is the last column inside the area, hence the + 1. With columns 0 to
            // 799 and a frame 300 wide the window moves to 500 and covers 500 to 799, leaving
            // nothing free on its right.
            const QRect area = window->screen()->availableGeometry();
            window->move(area.right() - window->frameGeometry().width() + 1, area.top() + 10);
        },
        [&](QWidget* window) {
            const QRect panel = dlg_.m_dropped.Panel()->frameGeometry();
            EXPECT_TRUE(window->screen()->availableGeometry().contains(panel));
            // Strictly less, as both edges are columns inside their frames: the two may touch but
            // not share a column.
            EXPECT_LT(panel.right(), window->frameGeometry().left());
        });
}

TEST_F(DroppedTextTest, ThePanelFollowsTheWindowsZoom) {
    DropAndLook(
        [&](QWidget* window) {
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            const QFont before = window->font();
            QTest::keyClick(dlg_.GetDlgItem(IDC_KANA_A)->GetWidget(), Qt::Key_Plus,
                            Qt::ControlModifier);
            // Without a changed font the comparison below could pass with no zoom at all. The zoom
            // comes before the drop, so the panel is checked as it appears beside an already
            // zoomed window.
            ASSERT_NE(window->font(), before);
        },
        [&](QWidget* window) { EXPECT_EQ(dlg_.m_dropped.Panel()->font(), window->font()); });
}

TEST_F(DroppedTextTest, TypedTextShowsNoPanelAndAReadAloudEndsTheFilesShowing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Ten kana, so that most of the file is still unread when the typed text takes over after two
    // clips.
    const QUrl file = WriteFile(dir, "long.txt", Utf8ToCp932("あいうえおかきくけこ"));
    RunModal(dlg_, [&] {
        const QString title = dlg_.GetWidget()->windowTitle();
        auto* box = qobject_cast<QLineEdit*>(dlg_.GetDlgItem(IDC_TEXT)->GetWidget());
        DropOn(dlg_.GetWidget(), {file});
        ASSERT_TRUE(ProcessUntil([&] { return seen_.size() >= 2; }));
        EXPECT_TRUE(seen_.back().panelShown);
        // A read-aloud replaces the queue: the file is no longer being read.
        box->setText(QStringLiteral("あ"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        // Checked as soon as the key click returns, before the test waits for any more of the
        // reading.
        EXPECT_EQ(dlg_.GetWidget()->windowTitle(), title);
        EXPECT_FALSE(dlg_.m_dropped.Panel()->isVisible());
        // Entries from this index on were recorded after the file's showing ended.
        const std::size_t before = seen_.size();
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        // Makes sure the loop below has at least one clip to look at.
        ASSERT_GT(seen_.size(), before);
        for (std::size_t i = before; i < seen_.size(); ++i) {
            EXPECT_EQ(seen_[i].title, title);
            EXPECT_FALSE(seen_[i].panelShown);
        }
    });
}

}  // namespace
