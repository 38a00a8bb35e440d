// The chart lights what it says: at the moment each clip is handed to the sound output, the
// window is grabbed and looked at: which cells are lit, and what the text box marks. For a click,
// a read-aloud of kana and of a text with kanji, a dropped file, the setting off, and the chart of
// the natural-voicing sounds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <set>

#include "conversion/reading_source_map.h"
#include "platform/encoding.h"
#include "platform/reverse_conversion.h"
#include "reading/natural_reader.h"
#include "res/natural_chart_rc.h"
#include "tests/ui/menu_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/chart_view.h"
#include "ui/natural_chart_dlg.h"
#include "ui/settings.h"
#include "ui/sorone_dlg.h"

namespace {

// The window at one clip: the clip, the cells lit in the grabbed pixels of the main chart and
// (while it is open) the natural chart, and the box's marked text with where it starts.
struct Moment {
    int clip = -1;
    std::set<int> lit;         // main chart cells (clip k is cell k, "？" 48)
    std::set<int> naturalLit;  // natural chart cells, by the clip they play
    QString marked;            // the box's characters marked
    int markStart = -1;
    QString selected;        // the box's selection: never the mark
    bool bandDrawn = false;  // the mark's band is painted over the marked characters
};

// The cells of buttons whose face in image (a grab of their window) is mostly the highlight.
template <class Cells>
std::set<int> LitIn(const QImage& image, const Cells& buttons) {
    std::set<int> lit;
    for (const auto& [cell, button] : buttons) {
        if (!button || !button->isVisible()) continue;
        const QRect r(button->mapTo(button->window(), QPoint(0, 0)), button->size());
        const QRgb highlight = button->palette().color(QPalette::Highlight).rgb();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixel(x, y) == highlight) ++n;
        if (n * 2 > r.width() * r.height()) lit.insert(cell);
    }
    return lit;
}

class GrabbingWaveOutput : public RecordingWaveOutput {
public:
    std::function<Moment()> look;
    std::vector<Moment> moments;
    bool Play(const WaveFormat& f, const std::uint8_t* samples, std::size_t bytes) override {
        RecordingWaveOutput::Play(f, samples, bytes);
        Moment m = look ? look() : Moment{};
        m.clip = played.back();
        moments.push_back(m);
        return true;
    }
};

class ReadingMarksTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetWaveOutput(&grabbing_);
        grabbing_.look = [this] { return Look(); };
    }

    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    QLineEdit* Box() { return qobject_cast<QLineEdit*>(Item(IDC_TEXT)); }
    static UINT CellId(int k) {
        return k == SOUND_QUESTION ? UINT{IDC_QUESTION} : ChartButtonId(k);
    }

    Moment Look() {
        Moment m;
        std::vector<std::pair<int, QWidget*>> cells;
        for (int k = 0; k <= SOUND_QUESTION; ++k) cells.emplace_back(k, Item(CellId(k)));
        m.lit =
            LitIn(dlg_.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32), cells);
        if (ChartView* natural = dlg_.m_natural.OpenChartView();
            natural && natural->CellCount() > 0) {
            std::vector<std::pair<int, QWidget*>> naturalCells;
            for (int i = 0; i < natural->CellCount(); ++i)
                naturalCells.emplace_back(g_naturalChartCells[i].clip, natural->Button(i));
            QWidget* chart = natural->Button(0)->window();
            m.naturalLit =
                LitIn(chart->grab().toImage().convertToFormat(QImage::Format_RGB32), naturalCells);
        }
        if (const auto r = dlg_.m_marks.BoxMarked()) {
            m.marked = Box()->text().mid(r->from, r->to - r->from);
            m.markStart = r->from;
            m.bandDrawn = BandDrawnOver(*r);
        }
        m.selected = Box()->selectedText();
        return m;
    }

    // The band's area lies over the marked characters (the box's own hit test puts its middle
    // inside them) and its pixels in the box show the highlight colour.
    bool BandDrawnOver(const BoxRange& r) {
        const QRect area = dlg_.m_marks.BoxMarkView().Area();
        if (area.isEmpty()) return false;
        const int at = Box()->cursorPositionAt(QPoint(area.center().x(), Box()->height() / 2));
        if (at < r.from || at > r.to) return false;
        const QImage image =
            dlg_.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint origin = Box()->mapTo(Box()->window(), QPoint(0, 0));
        const QRgb highlight = Box()->palette().color(QPalette::Highlight).rgb();
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (image.pixel(origin + QPoint(x, y)) == highlight) return true;
        return false;
    }

    // Reads typed aloud (with write-back when asked) and waits for the reading to end.
    void ReadAloud(const char* typed, bool writeBack = false) {
        Box()->setText(QString::fromUtf8(typed));
        if (writeBack) QTest::mouseClick(Item(IDC_WRITEBACK), Qt::LeftButton);
        QTest::mouseClick(Item(IDC_READ), Qt::LeftButton);
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
    }

    // The clips, the single cell lit at each and the box's mark at each.
    static std::vector<int> Clips(const std::vector<Moment>& ms) {
        std::vector<int> v;
        for (const Moment& m : ms) v.push_back(m.clip);
        return v;
    }
    static std::vector<QString> Marks(const std::vector<Moment>& ms) {
        std::vector<QString> v;
        for (const Moment& m : ms) v.push_back(m.marked);
        return v;
    }
    // At each moment exactly the clip's own cell is lit, or (for a clip with no cell shown)
    // none.
    static void ExpectOwnCellLit(const std::vector<Moment>& ms) {
        for (std::size_t i = 0; i < ms.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "clip #" << i << " (" << ms[i].clip << ")");
            const std::set<int> own{ms[i].clip};
            EXPECT_EQ(ms[i].lit, ms[i].clip <= SOUND_QUESTION ? own : std::set<int>{});
        }
    }
    // After the reading: nothing lit, nothing marked, the box as typed and editable.
    void ExpectQuietAfter(const char* typed) {
        const Moment after = Look();
        EXPECT_TRUE(after.lit.empty());
        EXPECT_TRUE(after.marked.isEmpty());
        EXPECT_TRUE(dlg_.m_marks.BoxMarkView().Area().isEmpty());
        EXPECT_EQ(Box()->text(), QString::fromUtf8(typed));
        EXPECT_FALSE(Box()->isReadOnly());
    }

    bool settingsReset_ = (SoroneSettings().Set(setting::kNaturalVoicing, false),
                           SoroneSettings().Set(setting::kLightChart, true), true);
    CSoroneDlg dlg_;
    GrabbingWaveOutput grabbing_;
};

// Each click lights its own button while its clip plays, and the light goes with the clip.
TEST_F(ReadingMarksTest, AClickedButtonIsLitWhileItSpeaks) {
    RunModal(dlg_, [&] {
        for (int k : {0, 47, SOUND_QUESTION, 36})
            QTest::mouseClick(Item(CellId(k)), Qt::LeftButton);
        EXPECT_EQ(Clips(grabbing_.moments), (std::vector<int>{0, 47, 48, 36}));
        ASSERT_EQ(grabbing_.moments.size(), 4u);
        EXPECT_EQ(grabbing_.moments[0].lit, std::set<int>{0});
        EXPECT_EQ(grabbing_.moments[1].lit, std::set<int>{47});
        EXPECT_EQ(grabbing_.moments[2].lit, std::set<int>{48});
        EXPECT_EQ(grabbing_.moments[3].lit, std::set<int>{36});
        EXPECT_TRUE(Look().lit.empty());
    });
}

struct KanaReading {
    const char* name;
    const char* typed;
    bool writeBack;
    std::vector<int> clips;
    std::vector<const char*> marked;  // at each clip
};

class KanaReadingTest : public ReadingMarksTest, public testing::WithParamInterface<KanaReading> {};

// The box shows the text being read: each character is marked as it is voiced.
TEST_P(KanaReadingTest, EachCharacterIsMarkedAndItsCellLit) {
    const KanaReading& c = GetParam();
    RunModal(dlg_, [&] {
        ReadAloud(c.typed, c.writeBack);
        EXPECT_EQ(Clips(grabbing_.moments), c.clips);
        ExpectOwnCellLit(grabbing_.moments);
        std::vector<QString> marked;
        for (const char* m : c.marked) marked.push_back(QString::fromUtf8(m));
        EXPECT_EQ(Marks(grabbing_.moments), marked);
        const QString shown = Box()->text();
        for (const Moment& m : grabbing_.moments) {
            EXPECT_EQ(shown.mid(m.markStart, m.marked.size()), m.marked);
            EXPECT_TRUE(m.bandDrawn) << m.marked.toStdString();
            EXPECT_TRUE(m.selected.isEmpty()) << "the mark is not the selection";
        }
        ExpectQuietAfter(c.writeBack ? "にほん" : c.typed);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KanaReadingTest,
    testing::Values(KanaReading{"kana", "かなア", false, {5, 20, 0}, {"か", "な", "ア"}},
                    // ASCII is one byte a character. The emoji, which CP932 lacks, is read as "?"
                    // and marked whole (two UTF-16 units); か with a combining voiced mark is read
                    // as が and marked as the two characters it is in the box.
                    KanaReading{"ascii", "a?か", false, {48, 48, 5}, {"a", "?", "か"}},
                    KanaReading{"emoji", "😀かa", false, {48, 5, 48}, {"😀", "か", "a"}},
                    KanaReading{"combining_mark", "か\u3099な", false, {5, 20}, {"か\u3099", "な"}},
                    // With write-back the box shows the reading, and its characters are marked.
                    KanaReading{"write_back", "日本", true, {21, 29, 47}, {"に", "ほ", "ん"}}),
    [](const testing::TestParamInfo<KanaReading>& info) { return std::string(info.param.name); });

// The box keeps the original text: the word each clip was read from is marked.
TEST_F(ReadingMarksTest, TextWithKanjiMarksTheWordBeingVoiced) {
    RunModal(dlg_, [&] {
        ReadAloud("今日は良い天気ですね");
        // き ょ う は よ い て ん き で す ね
        EXPECT_EQ(Clips(grabbing_.moments),
                  (std::vector<int>{6, 39, 2, 25, 39, 1, 18, 47, 6, 18, 12, 23}));
        ExpectOwnCellLit(grabbing_.moments);
        std::vector<QString> words;
        for (const char* w : {"今日", "今日", "今日", "は", "良い", "良い", "天気", "天気", "天気",
                              "です", "です", "ね"})
            words.push_back(QString::fromUtf8(w));
        EXPECT_EQ(Marks(grabbing_.moments), words);
        const QString shown = Box()->text();
        for (const Moment& m : grabbing_.moments)
            EXPECT_EQ(m.markStart, shown.indexOf(m.marked)) << m.marked.toStdString();
        ExpectQuietAfter("今日は良い天気ですね");
    });
}

// A dropped file's text is not in the box: its cells light, the box marks nothing, even where
// the box happens to hold the same text; after a read-aloud, the file dropped while it reads is
// read on with its cells lit and the box's mark gone.
TEST_F(ReadingMarksTest, DroppedFilesLightTheirCellsAndMarkNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl file = WriteFile(dir, "a.txt", Utf8ToCp932("あい"));
    RunModal(dlg_, [&] {
        Box()->setText(QStringLiteral("あい"));
        DropOn(dlg_.GetWidget(), {file});
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(Clips(grabbing_.moments), (std::vector<int>{0, 1}));
        ExpectOwnCellLit(grabbing_.moments);
        EXPECT_EQ(Marks(grabbing_.moments), (std::vector<QString>{{}, {}}));

        grabbing_.moments.clear();
        Box()->setText(QStringLiteral("かな"));
        QTest::mouseClick(Item(IDC_READ), Qt::LeftButton);
        DropOn(dlg_.GetWidget(), {file});
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(Clips(grabbing_.moments), (std::vector<int>{5, 20, 0, 1}));
        ExpectOwnCellLit(grabbing_.moments);
        EXPECT_EQ(Marks(grabbing_.moments),
                  (std::vector<QString>{QStringLiteral("か"), QStringLiteral("な"), {}, {}}));
        ExpectQuietAfter("かな");
    });
}

// The user edits the box while it is read: the box is theirs from then on, left unmarked and
// as they typed it, while the cells still light.
TEST_F(ReadingMarksTest, EditingTheBoxWhileReadingLeavesItAlone) {
    RunModal(dlg_, [&] {
        Box()->setText(QStringLiteral("かなかな"));
        QTest::mouseClick(Item(IDC_READ), Qt::LeftButton);
        ASSERT_TRUE(ProcessUntil([&] { return grabbing_.moments.size() >= 2; }));
        Box()->deselect();
        Box()->setText(QStringLiteral("あ"));
        Box()->setCursorPosition(1);
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        ASSERT_EQ(grabbing_.moments.size(), 4u);
        ExpectOwnCellLit(grabbing_.moments);
        EXPECT_EQ(grabbing_.moments[2].marked, QString());
        EXPECT_EQ(grabbing_.moments[3].marked, QString());
        EXPECT_EQ(Box()->text(), QStringLiteral("あ"));
        EXPECT_EQ(Box()->cursorPosition(), 1);
    });
}

// A key typed while a word is marked goes in at the cursor as always: the mark is no selection
// for it to replace. The edit ends the box's marks for this reading (the box no longer shows
// what is read); the reading goes on with its cells lit.
TEST_F(ReadingMarksTest, TypingWhileAWordIsMarkedInsertsAtTheCursorAndEndsTheMarks) {
    RunModal(dlg_, [&] {
        const QString typed = QStringLiteral("今日は良い天気ですね");
        Box()->setText(typed);
        Box()->setFocus();
        QTest::keyClick(Box(), Qt::Key_Return);
        const auto marked = [&] {
            const auto r = dlg_.m_marks.BoxMarked();
            return r ? Box()->text().mid(r->from, r->to - r->from) : QString();
        };
        ASSERT_TRUE(ProcessUntil([&] { return marked() == QStringLiteral("良い"); }));
        const std::size_t before = grabbing_.moments.size();
        QTest::keyClick(Box(), Qt::Key_X);
        EXPECT_EQ(Box()->text(), typed + QStringLiteral("x"));
        EXPECT_FALSE(dlg_.m_marks.BoxMarked().has_value());
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(Clips(grabbing_.moments),
                  (std::vector<int>{6, 39, 2, 25, 39, 1, 18, 47, 6, 18, 12, 23}));
        ExpectOwnCellLit(grabbing_.moments);
        for (std::size_t i = before; i < grabbing_.moments.size(); ++i)
            EXPECT_TRUE(grabbing_.moments[i].marked.isEmpty()) << i;
        EXPECT_EQ(Box()->text(), typed + QStringLiteral("x"));
    });
}

// The setting is in the window menu; turned off, nothing is lit or marked and the clips are
// the same; it is remembered.
TEST_F(ReadingMarksTest, SettingOffLightsAndMarksNothing) {
    const QString setting = QStringLiteral("&Light the Chart While Reading");
    std::vector<int> clipsOn;
    RunModal(dlg_, [&] {
        ReadAloud("今日は");
        QTest::mouseClick(Item(CellId(0)), Qt::LeftButton);
        clipsOn = Clips(grabbing_.moments);
        grabbing_.moments.clear();

        const auto open = [&](const std::function<void(QMenu*)>& inside = {}) {
            return CaptureMenu([&] { RightClick(Item(CellId(0))); }, inside);
        };
        const ShownMenu before = open();
        const int item = before.IndexOf(setting);
        ASSERT_GE(item, 0);
        EXPECT_TRUE(before.items[item].checkable);
        EXPECT_TRUE(before.items[item].checked);
        open([&](QMenu* menu) { ClickItem(menu, item); });
        EXPECT_FALSE(dlg_.m_marks.IsOn());
        EXPECT_FALSE(SoroneSettings().Get(setting::kLightChart));
        EXPECT_FALSE(open().items[item].checked);

        ReadAloud("今日は");
        QTest::mouseClick(Item(CellId(0)), Qt::LeftButton);
        EXPECT_EQ(Clips(grabbing_.moments), clipsOn);
        for (const Moment& m : grabbing_.moments) {
            EXPECT_TRUE(m.lit.empty()) << m.clip;
            EXPECT_TRUE(m.marked.isEmpty()) << m.clip;
        }
    });
    EXPECT_FALSE(CSoroneDlg().m_marks.IsOn());
}

// Turned off in the middle of a reading, what was lit goes out at once.
TEST_F(ReadingMarksTest, TurningOffWhileReadingClearsTheLight) {
    RunModal(dlg_, [&] {
        Box()->setText(QStringLiteral("かなかな"));
        QTest::mouseClick(Item(IDC_READ), Qt::LeftButton);
        ASSERT_TRUE(ProcessUntil([&] { return !grabbing_.moments.empty(); }));
        dlg_.m_marks.SetOn(false);
        const Moment now = Look();
        EXPECT_TRUE(now.lit.empty());
        EXPECT_TRUE(now.marked.isEmpty());
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        for (std::size_t i = 1; i < grabbing_.moments.size(); ++i)
            EXPECT_TRUE(grabbing_.moments[i].lit.empty());
    });
}

// With natural voicing, a natural clip lights its cell in the chart of those sounds while that
// chart is open beside the window, during a reading of the box too, and its base kana in the
// main chart (っ lights nothing, but its character is marked in the box); the chart's own clicks
// light their cell there.
TEST_F(ReadingMarksTest, NaturalClipsLightTheirCellsInBothCharts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QUrl file = WriteFile(dir, "a.txt", Utf8ToCp932("がっこう"));
    dlg_.m_natural.SetOn(true);
    RunModal(dlg_, [&] {
        dlg_.m_natural.OpenChart(&dlg_, &dlg_.m_marks);
        ASSERT_NE(dlg_.m_natural.OpenChartView(), nullptr);
        ReadAloud("がっこう");
        QWidget* chart = dlg_.m_natural.OpenChartDlg()->GetWidget();
        for (QPushButton* b : chart->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("ぎゃ")) QTest::mouseClick(b, Qt::LeftButton);
        const std::vector<Moment> inChart = grabbing_.moments;

        // が っ こ う: が in the natural chart and か in the main one, the silent っ in neither,
        // こ and う in the main one; then the chart's ぎゃ, in that chart only.
        EXPECT_EQ(Clips(inChart), (std::vector<int>{50, 49, 9, 2, 97}));
        ASSERT_EQ(inChart.size(), 5u);
        const std::set<int> none;
        const std::set<int> naturalLit[] = {{50}, none, none, none, {97}};
        const std::set<int> lit[] = {{5}, none, {9}, {2}, none};
        const char* marked[] = {"が", "っ", "こ", "う", ""};
        for (std::size_t i = 0; i < inChart.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(inChart[i].naturalLit, naturalLit[i]);
            EXPECT_EQ(inChart[i].lit, lit[i]);
            EXPECT_EQ(inChart[i].marked, QString::fromUtf8(marked[i]));
        }

        // The chart closed: が lights か alone.
        QTest::keyClick(chart, Qt::Key_Escape);
        ASSERT_TRUE(ProcessUntil([&] { return !dlg_.m_natural.OpenChartDlg(); }));
        grabbing_.moments.clear();
        DropOn(dlg_.GetWidget(), {file});
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        ASSERT_EQ(Clips(grabbing_.moments), (std::vector<int>{50, 49, 9, 2}));
        EXPECT_EQ(grabbing_.moments[0].lit, std::set<int>{5});
        EXPECT_TRUE(grabbing_.moments[0].naturalLit.empty());
        EXPECT_TRUE(grabbing_.moments[1].lit.empty());
    });
}

// A reading over several lines, with natural voicing: at each clip the window plays and marks
// what a reading of the whole text's conversion at once plays and marks (the particles voiced
// as such, each mora's word), on every line, across CR LF and LF line ends, an empty line, and
// particles, small kana and ー at a line's start or end.
TEST_F(ReadingMarksTest, ALongerTextIsVoicedAndMarkedLineAfterLineAsAWhole) {
    const char* typed = "東京へ行く\r\nは私の本を\n\nちょっと待って\nー、コーヒーは\nゃ駅へ";
    dlg_.m_natural.SetOn(true);
    RunModal(dlg_, [&] {
        Box()->setText(QString::fromUtf8(typed));
        const QString box = Box()->text();
        const std::string shown = Utf8ToCp932(box.toStdString());
        // What the whole text's conversion says.
        std::string queue;
        ASSERT_TRUE(GetFirstReverseConversion(nullptr, shown.c_str(), queue));
        std::vector<ReadingSegment> segments;
        ASSERT_TRUE(GetReverseConversionSegments(shown.c_str(), segments));
        const ReadingSourceMap words(segments, queue);
        ASSERT_FALSE(words.IsEmpty());
        struct Expected : IReaderHost {
            const ReadingSourceMap* words;
            const std::string* shown;
            std::vector<int> clips;
            std::vector<QString> marks;
            std::vector<int> starts;
            void ReaderVoicing(std::ptrdiff_t nPos, int nWidth) override {
                const auto word = words->SourceOf(static_cast<std::size_t>(nPos),
                                                  static_cast<std::size_t>(nWidth));
                marks.push_back(word ? QString::fromStdString(
                                           Cp932ToUtf8(shown->substr(word->offset, word->length)))
                                     : QString());
                // Where the mark starts in the box: the characters before the word.
                starts.push_back(
                    word ? static_cast<int>(
                               QString::fromStdString(Cp932ToUtf8(shown->substr(0, word->offset)))
                                   .size())
                         : -1);
            }
            void PlayReaderClip(int nClip) override { clips.push_back(nClip); }
            void StopReadTimer() override {}
        } expected;
        expected.words = &words;
        expected.shown = &shown;
        NaturalReaderState state;
        state.particles = ParticleOffsets(segments, queue);
        ASSERT_GE(state.particles.size(), 4u);
        CString reading(queue);
        std::ptrdiff_t nPos = 0;
        for (int i = 0; i < 1000 && !reading.IsEmpty(); ++i)
            NaturalReaderTick(TIMER_READ, reading, nPos, state, expected);

        QTest::mouseClick(Item(IDC_READ), Qt::LeftButton);
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(Clips(grabbing_.moments), expected.clips);
        EXPECT_EQ(Marks(grabbing_.moments), expected.marks);
        std::vector<int> starts;
        for (const Moment& m : grabbing_.moments) starts.push_back(m.markStart);
        EXPECT_EQ(starts, expected.starts);
        ExpectQuietAfter(typed);
    });
}

}  // namespace
