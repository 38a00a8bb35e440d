// Dropped files: a short file is read at once, as it always was; a long one on a thread of its
// own, with a status line of its progress, its text handed over in the order of the drops; a
// file cut at the limit says so; stopping drops what is still being read.
#include "ui/dropped_files.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "tests/ui/ui_test_support.h"
#include "ui/drop_status.h"
#include "ui/sorone_dlg.h"

namespace {

// Kana in CP932, CR LF at the end of each line, of at least bytes bytes.
std::string LongText(std::size_t bytes) {
    const std::string line = Utf8ToCp932("かなのながいぶんしょう\r\n");
    std::string text;
    while (text.size() < bytes) text += line;
    return text;
}

std::string Path(const QUrl& url) { return url.toLocalFile().toStdString(); }

// What AppendTextFile makes of the file, read here at once.
std::string TextOf(const std::string& path, const TextReadOptions& options = {}) {
    std::string text;
    AppendTextFile(text, path.c_str(), options);
    return text;
}

class DroppedFilesTest : public UiTest {
protected:
    DroppedFiles::Done Record() {
        return [this](DroppedFiles::Read&& read) { reads_.push_back(std::move(read)); };
    }
    QTemporaryDir dir_;
    std::vector<DroppedFiles::Read> reads_;
    const std::string long_ = LongText(DroppedFiles::kReadAtOnce + 4096);
};

TEST_F(DroppedFilesTest, AShortFileIsReadAtOnceALongOneInTheBackgroundInOrder) {
    const std::string shortFile = Path(WriteFile(dir_, "short.txt", Utf8ToCp932("あい")));
    const std::string longFile = Path(WriteFile(dir_, "long.txt", long_));
    DroppedFiles files(Record());
    files.Add(shortFile);
    ASSERT_EQ(1u, reads_.size());  // within Add
    EXPECT_EQ(Utf8ToCp932("あい"), reads_[0].text);

    files.Add(longFile);
    files.Add(shortFile);  // after the long one, though it is short
    files.Add(dir_.filePath("missing.txt").toStdString());
    EXPECT_EQ(1u, reads_.size());
    ASSERT_TRUE(ProcessUntil([&] { return reads_.size() == 4; }));
    EXPECT_EQ(longFile, reads_[1].path);
    EXPECT_TRUE(reads_[1].result.ok);
    EXPECT_EQ(TextOf(longFile), reads_[1].text);
    EXPECT_EQ(shortFile, reads_[2].path);
    EXPECT_EQ(Utf8ToCp932("あい"), reads_[2].text);
    EXPECT_FALSE(reads_[3].result.ok);
    EXPECT_EQ("", reads_[3].text);
    EXPECT_FALSE(files.Busy());
}

TEST_F(DroppedFilesTest, CancelHandsNothingMoreOver) {
    const std::string longFile = Path(WriteFile(dir_, "long.txt", long_));
    const std::string shortFile = Path(WriteFile(dir_, "short.txt", Utf8ToCp932("う")));
    DroppedFiles files(Record());
    files.Add(longFile);
    files.Add(shortFile);
    files.Cancel();
    EXPECT_FALSE(files.Busy());
    QTest::qWait(200);  // a read that had finished before the cancel is not handed over either
    EXPECT_TRUE(reads_.empty());
    // Later drops are read as before.
    files.Add(shortFile);
    ASSERT_EQ(1u, reads_.size());
    EXPECT_EQ(Utf8ToCp932("う"), reads_[0].text);
}

// A long read shows its progress on the status line once it has gone on for a moment; a file
// cut at the limit leaves a word on it. Reads of one byte at a time make the read last.
TEST_F(DroppedFilesTest, TheStatusLineShowsProgressAndACut) {
    const std::string longFile = Path(WriteFile(dir_, "long.txt", long_));
    QWidget window;
    window.resize(300, 200);
    DropStatus status;
    TextReadOptions slow;
    slow.block = 1;
    DroppedFiles files(Record(), slow);
    status.Attach(&window, &files);
    files.Add(longFile);
    status.Watch();
    EXPECT_EQ(QString(), status.Text());  // not at once
    ASSERT_TRUE(ProcessUntil([&] { return !status.Text().isEmpty(); }));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Reading long\\.txt: \\d+%$"))
                    .match(status.Text())
                    .hasMatch())
        << status.Text().toStdString();
    files.Cancel();
    status.Watch();
    EXPECT_EQ(QString(), status.Text());

    TextReadOptions limited;
    limited.limit = 1000;
    DroppedFiles cut(Record(), limited);
    status.Attach(&window, &cut);
    cut.Add(longFile);
    ASSERT_TRUE(ProcessUntil([&] { return reads_.size() == 1; }));
    EXPECT_TRUE(reads_[0].result.tooLarge);
    EXPECT_EQ(TextOf(longFile, limited), reads_[0].text);
    status.Report(reads_[0]);
    EXPECT_EQ(QStringLiteral("long.txt was cut: only its first GiB is read"), status.Text());
}

// The window goes on while a long file dropped on it is read: the drop returns before the text
// is in the queue, and the reading then starts at the file's first kana.
TEST_F(DroppedFilesTest, TheWindowReadsALongDropInTheBackground) {
    const QUrl longFile = WriteFile(dir_, "long.txt", long_);
    CSoroneDlg dlg;
    RunModal(dlg, [&] {
        DropOn(dlg.GetWidget(), {longFile});
        EXPECT_TRUE(dlg.m_strQueue.IsEmpty());
        ASSERT_TRUE(ProcessUntil([&] { return output_.played.size() >= 2; }));
        EXPECT_EQ(output_.played[0], 5);   // か
        EXPECT_EQ(output_.played[1], 20);  // な
        EXPECT_EQ(TextOf(Path(longFile)), dlg.m_strQueue.str());
        dlg.KillTimer(TIMER_READ);
    });
}

}  // namespace
