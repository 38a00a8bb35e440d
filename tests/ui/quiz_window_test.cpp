// The listening quiz in the window, driven by clicks as a learner does, with a seeded source:
// the clips played and the cells' marks at the moment each is played, R and the menu's replay,
// the result dialog's text, the best score and the misses remembered, and a reading or a drop
// ending a round. With no round started, clicks and R behave as they always have.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <map>

#include "platform/encoding.h"
#include "reading/romaji.h"
#include "res/natural_chart_rc.h"
#include "tests/ui/menu_test_support.h"
#include "tests/ui/ui_test_support.h"
#include "ui/chart_labels.h"
#include "ui/natural_chart_dlg.h"
#include "ui/settings.h"
#include "ui/sorone_dlg.h"

namespace {

const QString kQuiz = QStringLiteral("&Quiz");
const QString kReplay = QStringLiteral("Re&play Kana");
const QString kStop = QStringLiteral("Stop Qui&z");

// Opens the window menu with a right click on widget and, unless choose is empty, clicks the
// item with that text in it.
ShownMenu WindowMenuAt(QWidget* widget, const QString& choose = {}) {
    return CaptureMenu([&] { RightClick(widget); },
                       [&](QMenu* menu) {
                           for (int i = 0; !choose.isEmpty() && i < menu->actions().size(); ++i)
                               if (menu->actions()[i]->text() == choose) ClickItem(menu, i);
                       });
}

// The chart window with its chart view in reach.
class QuizDlg : public CSoroneDlg {
public:
    const ChartView& Chart() const { return m_chart; }
};

// The marked cells of a chart and their marks.
std::map<int, CellMark> MarksOf(const ChartView& view) {
    std::map<int, CellMark> marks;
    for (int k = 0; k < view.CellCount(); ++k)
        if (view.Mark(k) != CellMark::None) marks[k] = view.Mark(k);
    return marks;
}

// Records each clip played and the chart's marks at that moment.
class MarkingOutput : public RecordingWaveOutput {
public:
    explicit MarkingOutput(const ChartView& view) : view_(view) {}
    bool Play(const WaveFormat& format, const std::uint8_t* samples, std::size_t bytes) override {
        marksWhenPlayed.push_back(MarksOf(view_));
        return RecordingWaveOutput::Play(format, samples, bytes);
    }

    std::vector<std::map<int, CellMark>> marksWhenPlayed;

private:
    const ChartView& view_;
};

// The texts of a result dialog, read while it is shown.
struct ResultTexts {
    bool shown = false;
    QString score, mostMissed, best;
};

// Watches for the result dialog from its making to its end: reads its texts once it runs
// (modally, once the last answer's flash is over) and closes it.
class ResultWatch {
public:
    ResultWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* score = modal ? modal->findChild<QLabel*>(QStringLiteral("score")) : nullptr;
            if (!score) return;
            texts.shown = true;
            texts.score = score->text();
            texts.mostMissed = modal->findChild<QLabel*>(QStringLiteral("mostMissed"))->text();
            texts.best = modal->findChild<QLabel*>(QStringLiteral("best"))->text();
            QTest::keyClick(modal, Qt::Key_Return);
        });
        timer_.start(10);
    }
    // Waits for the dialog; returns its texts.
    ResultTexts Result() {
        EXPECT_TRUE(ProcessUntil([&] { return texts.shown; })) << "no result dialog";
        return texts;
    }

    ResultTexts texts;

private:
    QTimer timer_;
};

class QuizWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetWaveOutput(&output_marks_);
        dlg_.m_quiz.SetSeed(2024);
        dlg_.m_quiz.SetFlashTime(30);
    }

    void Activate() {
        dlg_.GetWidget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg_.GetWidget()));
    }
    QWidget* Item(UINT id) { return dlg_.GetDlgItem(static_cast<int>(id))->GetWidget(); }
    QWidget* Cell(int k) { return Item(k == SOUND_QUESTION ? IDC_QUESTION : ChartButtonId(k)); }
    void Click(int k) { QTest::mouseClick(Cell(k), Qt::LeftButton); }
    const QuizRound& Round() {
        EXPECT_NE(dlg_.m_quiz.Round(), nullptr);
        return *dlg_.m_quiz.Round();
    }
    const std::vector<int>& Played() const { return output_marks_.played; }

    // Opens the window menu; clicks the item with text choose in it unless it is empty.
    ShownMenu Menu(const QString& choose = {}) { return WindowMenuAt(Item(IDC_KANA_A), choose); }
    bool Enabled(const QString& text) {
        const ShownMenu shown = Menu();
        const int i = shown.IndexOf(text);
        EXPECT_GE(i, 0) << text.toStdString();
        return i >= 0 && shown.items[static_cast<std::size_t>(i)].enabled;
    }
    // Waits until the flash of the last answer is over (no cell marked).
    bool FlashOver() {
        return ProcessUntil([&] {
            for (int k = 0; k < dlg_.Chart().CellCount(); ++k)
                if (dlg_.Chart().Mark(k) != CellMark::None) return false;
            return true;
        });
    }
    static int OtherThan(int k) { return QuizSound(k) == 0 ? 5 : 0; }
    // The marks of a wrong answer: the clicked cell red, every cell of the sound asked green.
    static std::map<int, CellMark> WrongAnswerMarks(int clicked, int asked) {
        std::map<int, CellMark> marks = {{clicked, CellMark::Wrong}};
        for (int k = 0; k < SOUND_QUESTION; ++k)
            if (QuizSound(k) == asked) marks[k] = CellMark::Right;
        return marks;
    }
    QString Label(int k) { return qobject_cast<QAbstractButton*>(Cell(k))->text(); }

    // Answers the round to its end as a learner would: question i (from 0) wrong first (a cell
    // of another sound) when miss(i) holds, then right. Returns the result dialog's texts.
    template <typename Miss>
    ResultTexts Answer(Miss miss) {
        ResultWatch watch;
        for (int n = 0; dlg_.m_quiz.IsRunning(); ++n) {
            if (n >= QUIZ_ROUND_LENGTH) {
                ADD_FAILURE() << "the round did not end after its last question";
                break;
            }
            const int i = Round().Index();
            const int asked = Round().Asked();
            if (miss(i)) {
                Click(OtherThan(asked));
                EXPECT_EQ(Played().back(), asked) << "question " << i;
                EXPECT_EQ(output_marks_.marksWhenPlayed.back(),
                          WrongAnswerMarks(OtherThan(asked), asked));
            }
            const std::size_t before = Played().size();
            Click(asked);
            EXPECT_EQ(dlg_.Chart().Mark(asked), CellMark::Right) << "question " << i;
            EXPECT_TRUE(
                ProcessUntil([&] { return Played().size() > before || !dlg_.m_quiz.IsRunning(); }));
            if (dlg_.m_quiz.IsRunning()) {
                // The next kana, with the last answer's flash gone.
                EXPECT_EQ(Played().back(), Round().Asked());
                EXPECT_TRUE(output_marks_.marksWhenPlayed.back().empty()) << "question " << i;
            }
        }
        return watch.Result();
    }

    QuizDlg dlg_;
    MarkingOutput output_marks_{dlg_.Chart()};
};

TEST_F(QuizWindowTest, ARoundDrivenByClicksPlaysMarksAndScores) {
    RunModal(dlg_, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg_.GetWidget()));
        Menu(kQuiz);
        ASSERT_TRUE(dlg_.m_quiz.IsRunning());
        const int first = Round().Asked();
        ASSERT_EQ(Played(), std::vector<int>{first});

        // Wrong: the clicked cell red, the right one green, and the kana again with them shown.
        const int wrong = OtherThan(first);
        Click(wrong);
        ASSERT_EQ(Played(), (std::vector<int>{first, first}));
        EXPECT_EQ(output_marks_.marksWhenPlayed.back(), WrongAnswerMarks(wrong, first));
        EXPECT_EQ(dlg_.Chart().Mark(wrong), CellMark::Wrong);
        ASSERT_TRUE(FlashOver());
        EXPECT_EQ(Round().Asked(), first);

        // R plays it again.
        Activate();
        QTest::keyClick(Cell(first), Qt::Key_R);
        EXPECT_EQ(Played(), (std::vector<int>{first, first, first}));
        EXPECT_EQ(Round().Replays(), 1);

        // Right: green at once, and the next kana only after the flash, with no cell marked.
        Click(first);
        EXPECT_EQ(dlg_.Chart().Mark(first), CellMark::Right);
        EXPECT_EQ(Played().size(), 3u);
        // A click while the next kana is coming answers nothing and plays nothing.
        Click(OtherThan(first));
        EXPECT_EQ(Played().size(), 3u);
        EXPECT_EQ(dlg_.Chart().Mark(OtherThan(first)), CellMark::None);
        ASSERT_TRUE(ProcessUntil([&] { return Played().size() == 4; }));
        EXPECT_EQ(Played().back(), Round().Question(1));
        EXPECT_TRUE(output_marks_.marksWhenPlayed.back().empty());
        // "？" is no answer.
        Click(SOUND_QUESTION);
        EXPECT_EQ(Played().size(), 4u);

        // The rest, with question 3 missed too.
        const ResultTexts result = Answer([](int i) { return i == 3; });
        ASSERT_TRUE(result.shown);
        EXPECT_EQ(result.score, QStringLiteral("Score: 18/20"));
        // Two kana missed once each: the one missed first.
        EXPECT_EQ(result.mostMissed, QStringLiteral("Most often missed: %1 (%2)")
                                         .arg(Label(first), QString::fromUtf8(ClipRomaji(first))));
        EXPECT_EQ(result.best, QStringLiteral("Best score: 18/20 (new)"));
        EXPECT_FALSE(dlg_.m_quiz.IsRunning());

        // The clicks are the chart's again.
        const std::size_t heard = Played().size();
        Click(7);
        EXPECT_EQ(Played().size(), heard + 1);
        EXPECT_EQ(Played().back(), 7);
        EXPECT_EQ(dlg_.Chart().Mark(7), CellMark::None);
    });
}

TEST_F(QuizWindowTest, TheBestScoreAndTheMissesAreRemembered) {
    RunModal(dlg_, [&] {
        Menu(kQuiz);
        const int missed0 = Round().Question(0), missed1 = Round().Question(1);
        ResultTexts result = Answer([](int i) { return i < 2; });
        EXPECT_EQ(result.score, QStringLiteral("Score: 18/20"));
        EXPECT_EQ(result.best, QStringLiteral("Best score: 18/20 (new)"));
        SoroneSettings settings;
        EXPECT_EQ(settings.Get(setting::kQuizBest), 18);
        // Each missed kana comes back with weight 2 in the next rounds.
        EXPECT_EQ(settings.Get(setting::kQuizMisses)[static_cast<std::size_t>(missed0)], 1);
        EXPECT_EQ(settings.Get(setting::kQuizMisses)[static_cast<std::size_t>(missed1)], 1);

        Menu(kQuiz);
        result = Answer([](int i) { return i % 5 == 0; });
        EXPECT_EQ(result.score, QStringLiteral("Score: 16/20"));
        EXPECT_EQ(result.best, QStringLiteral("Best score: 18/20"));

        Menu(kQuiz);
        result = Answer([](int) { return false; });
        EXPECT_EQ(result.score, QStringLiteral("Score: 20/20"));
        EXPECT_EQ(result.mostMissed, QStringLiteral("No kana missed"));
        EXPECT_EQ(result.best, QStringLiteral("Best score: 20/20 (new)"));
        EXPECT_EQ(SoroneSettings().Get(setting::kQuizBest), 20);
    });
}

// In the katakana view the result names the kana as the chart shows it.
TEST_F(QuizWindowTest, TheResultNamesTheKanaAsTheChartShowsIt) {
    SoroneSettings().Set(setting::kKatakanaView, true);
    QuizDlg dlg;
    MarkingOutput output(dlg.Chart());
    SetWaveOutput(&output);
    dlg.m_quiz.SetSeed(3);
    dlg.m_quiz.SetFlashTime(30);
    RunModal(dlg, [&] {
        WindowMenuAt(dlg.GetDlgItem(IDC_KANA_A)->GetWidget(), kQuiz);
        ASSERT_TRUE(dlg.m_quiz.IsRunning());
        const int first = dlg.m_quiz.Round()->Asked();
        ResultWatch watch;
        for (int n = 0; dlg.m_quiz.IsRunning() && n < QUIZ_ROUND_LENGTH; ++n) {
            const int asked = dlg.m_quiz.Round()->Asked();
            QWidget* cell = dlg.GetDlgItem(static_cast<int>(ChartButtonId(asked)))->GetWidget();
            if (n == 0) {
                QTest::mouseClick(
                    dlg.GetDlgItem(static_cast<int>(ChartButtonId(OtherThan(asked))))->GetWidget(),
                    Qt::LeftButton);
            }
            const std::size_t before = output.played.size();
            QTest::mouseClick(cell, Qt::LeftButton);
            ASSERT_TRUE(ProcessUntil(
                [&] { return output.played.size() > before || !dlg.m_quiz.IsRunning(); }));
        }
        EXPECT_EQ(watch.Result().mostMissed, QStringLiteral("Most often missed: %1 (%2)")
                                                 .arg(KatakanaLabel(g_chartLabels[first]),
                                                      QString::fromUtf8(ClipRomaji(first))));
    });
}

// い, え and お have two cells each: a wrong answer shows both green, and either answers.
TEST_F(QuizWindowTest, BothCellsOfASoundAreRight) {
    // Missed often before, they come often.
    std::array<int, QUIZ_CLIP_COUNT> misses{};
    for (int k : {1, 3, 4}) misses[static_cast<std::size_t>(k)] = QUIZ_MAX_MISSES;
    SoroneSettings().Set(setting::kQuizMisses, misses);
    const std::map<int, int> twin = {{1, 36}, {3, 38}, {4, 46}};
    RunModal(dlg_, [&] {
        Menu(kQuiz);
        int twins = 0;
        while (dlg_.m_quiz.IsRunning() && twins < 2) {
            const int asked = Round().Asked();
            const auto t = twin.find(asked);
            const std::size_t before = Played().size();
            if (t != twin.end()) {
                ++twins;
                Click(OtherThan(asked));
                EXPECT_EQ(output_marks_.marksWhenPlayed.back(),
                          (std::map<int, CellMark>{{OtherThan(asked), CellMark::Wrong},
                                                   {asked, CellMark::Right},
                                                   {t->second, CellMark::Right}}));
                ASSERT_TRUE(FlashOver());
                Click(t->second);
                EXPECT_EQ(dlg_.Chart().Mark(t->second), CellMark::Right);
            } else {
                Click(asked);
            }
            ASSERT_TRUE(ProcessUntil([&] { return Played().size() > before + (t != twin.end()); }));
        }
        EXPECT_EQ(twins, 2);
        Menu(kStop);
    });
}

TEST_F(QuizWindowTest, ReplayAndStopWorkOnlyWhileARoundRuns) {
    RunModal(dlg_, [&] {
        Activate();
        // No round: R plays nothing, a click plays its kana and marks nothing, as ever.
        EXPECT_TRUE(Enabled(kQuiz));
        EXPECT_FALSE(Enabled(kReplay));
        EXPECT_FALSE(Enabled(kStop));
        QTest::keyClick(Cell(5), Qt::Key_R);
        Click(5);
        EXPECT_EQ(Played(), std::vector<int>{5});
        EXPECT_EQ(dlg_.Chart().Mark(5), CellMark::None);

        Menu(kQuiz);
        const int first = Round().Asked();
        EXPECT_FALSE(Enabled(kQuiz));
        EXPECT_TRUE(Enabled(kReplay));
        EXPECT_TRUE(Enabled(kStop));
        Menu(kReplay);
        EXPECT_EQ(Played(), (std::vector<int>{5, first, first}));
        // An r typed into the text box is text, not a replay.
        auto* edit = qobject_cast<QLineEdit*>(Item(IDC_TEXT));
        Activate();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_R);
        EXPECT_EQ(edit->text(), QStringLiteral("r"));
        EXPECT_EQ(Played().size(), 3u);
        EXPECT_EQ(Round().Replays(), 1);

        // A miss, then Stop: the round ends without a result; the miss is kept.
        Click(OtherThan(first));
        Menu(kStop);
        EXPECT_FALSE(dlg_.m_quiz.IsRunning());
        EXPECT_TRUE(FlashOver());
        EXPECT_EQ(SoroneSettings().Get(setting::kQuizMisses)[static_cast<std::size_t>(first)], 1);
        EXPECT_EQ(SoroneSettings().Get(setting::kQuizBest), 0);
        EXPECT_FALSE(Enabled(kReplay));
        const std::size_t heard = Played().size();
        Activate();
        QTest::keyClick(Cell(5), Qt::Key_R);
        EXPECT_EQ(Played().size(), heard);
    });
}

TEST_F(QuizWindowTest, AReadingOrADropEndsTheRoundAndARoundEndsTheReading) {
    QTemporaryDir dir;
    const QUrl file = WriteFile(dir, "kana.txt", Utf8ToCp932("かな"));
    RunModal(dlg_, [&] {
        auto* edit = qobject_cast<QLineEdit*>(Item(IDC_TEXT));
        Menu(kQuiz);
        edit->setText(QStringLiteral("なか"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(dlg_.m_quiz.IsRunning());
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(std::vector<int>(Played().end() - 2, Played().end()), (std::vector<int>{20, 5}));

        Menu(kQuiz);
        DropOn(dlg_.GetWidget(), {file});
        EXPECT_FALSE(dlg_.m_quiz.IsRunning());
        ASSERT_TRUE(ProcessUntil([&] { return dlg_.m_strQueue.IsEmpty(); }));
        EXPECT_EQ(std::vector<int>(Played().end() - 2, Played().end()), (std::vector<int>{5, 20}));

        // A round started during a reading ends the reading before its first kana.
        edit->setText(QStringLiteral("かなかなかなかなかなかな"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(ProcessUntil([&] { return Played().back() == 5; }));
        Menu(kQuiz);
        EXPECT_TRUE(dlg_.m_strQueue.IsEmpty());
        EXPECT_EQ(dlg_.GetTimerPeriod(TIMER_READ), 0u);
        const std::size_t heard = Played().size();
        QTest::qWait(3 * static_cast<int>(READ_INTERVAL));
        EXPECT_EQ(Played().size(), heard);
        EXPECT_EQ(Played().back(), Round().Asked());
    });
}

// The quiz in the chart of the natural-voicing sounds: over the cells of the page shown, each
// clip that repeats another's recording answering for it; turning the page ends a round; its
// best score is kept apart from the chart's.
class NaturalQuizTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetWaveOutput(&output_marks_);
        chart_.m_quiz.SetSeed(99);
        chart_.m_quiz.SetFlashTime(30);
    }
    static int CellOfClip(int clip) {
        for (int i = 0; i < NATURAL_CHART_CELLS; ++i)
            if (g_naturalChartCells[i].clip == clip) return i;
        return -1;
    }
    QWidget* Cell(int i) {
        return chart_.GetDlgItem(static_cast<int>(NaturalButtonId(g_naturalChartCells[i].clip)))
            ->GetWidget();
    }
    void Click(int i) { QTest::mouseClick(Cell(i), Qt::LeftButton); }
    // The cells of page that answer sound, in the chart's order.
    static std::vector<int> CellsOf(int sound, int page) {
        std::vector<int> cells;
        for (int i = 0; i < NATURAL_CHART_CELLS; ++i)
            if (g_naturalChartCells[i].page == page &&
                QuizSound(g_naturalChartCells[i].clip) == sound)
                cells.push_back(i);
        return cells;
    }
    void Start() {
        WindowMenuAt(Cell(0), kQuiz);
        ASSERT_TRUE(chart_.m_quiz.IsRunning());
    }
    const QuizRound& Round() { return *chart_.m_quiz.Round(); }
    const std::vector<int>& Played() const { return output_marks_.played; }

    CNaturalChartDlg chart_;
    MarkingOutput output_marks_{chart_.Chart()};
};

TEST_F(NaturalQuizTest, ARoundAsksThePageShownAndTurningThePageEndsIt) {
    RunModal(chart_, [&] {
        Start();
        const int asked = Round().Asked();
        EXPECT_EQ(Played(), std::vector<int>{asked});
        const std::vector<int> right = CellsOf(asked, 0);
        ASSERT_FALSE(right.empty()) << asked << " is not a sound of the first page";

        // が (cell 0), or ぎ when が is asked.
        const int wrong = QuizSound(g_naturalChartCells[0].clip) == asked ? 1 : 0;
        Click(wrong);
        std::map<int, CellMark> marks = {{wrong, CellMark::Wrong}};
        for (int i : right) marks[i] = CellMark::Right;
        EXPECT_EQ(Played(), (std::vector<int>{asked, asked}));
        EXPECT_EQ(output_marks_.marksWhenPlayed.back(), marks);

        Click(right.back());
        EXPECT_EQ(chart_.Chart().Mark(right.back()), CellMark::Right);
        ASSERT_TRUE(ProcessUntil([&] { return Played().size() == 3; }));
        EXPECT_FALSE(CellsOf(Played().back(), 0).empty());
        EXPECT_TRUE(output_marks_.marksWhenPlayed.back().empty());

        QTest::mouseClick(chart_.GetDlgItem(IDC_NATURAL_PAGE)->GetWidget(), Qt::LeftButton);
        EXPECT_FALSE(chart_.m_quiz.IsRunning());
        EXPECT_TRUE(MarksOf(chart_.Chart()).empty());
        EXPECT_EQ(SoroneSettings().Get(setting::kQuizMisses)[static_cast<std::size_t>(asked)], 1);
    });
}

TEST_F(NaturalQuizTest, OnTheLoanwordPageTheCellsOfARepeatedRecordingAnswerForIt) {
    RunModal(chart_, [&] {
        QTest::mouseClick(chart_.GetDlgItem(IDC_NATURAL_PAGE)->GetWidget(), Qt::LeftButton);
        Start();
        ResultWatch watch;
        int repeated = 0;  // questions of a sound whose own cell is on the other page
        for (int n = 0; chart_.m_quiz.IsRunning() && n < QUIZ_ROUND_LENGTH; ++n) {
            const int asked = Round().Asked();
            const std::vector<int> cells = CellsOf(asked, 1);
            ASSERT_FALSE(cells.empty()) << asked << " is not a sound of the loanword page";
            // ヴァ asks ば's recording, whose own cell is on the first page.
            repeated += g_naturalChartCells[CellOfClip(asked)].page == 0;
            const std::size_t before = Played().size();
            Click(cells.front());
            EXPECT_EQ(chart_.Chart().Mark(cells.front()), CellMark::Right) << asked;
            ASSERT_TRUE(ProcessUntil(
                [&] { return Played().size() > before || !chart_.m_quiz.IsRunning(); }));
        }
        EXPECT_GT(repeated, 0) << "the seed should ask a sound of ヴ";
        const ResultTexts result = watch.Result();
        EXPECT_EQ(result.score, QStringLiteral("Score: 20/20"));
        EXPECT_EQ(result.best, QStringLiteral("Best score: 20/20 (new)"));
        EXPECT_EQ(SoroneSettings().Get(setting::kQuizNaturalBest), 20);
        EXPECT_EQ(SoroneSettings().Get(setting::kQuizBest), 0);  // the chart's own best is another
    });
}

// Closing the chart in the middle of a round keeps the round's misses.
class NaturalQuizCloseTest : public UiTest {};

TEST_F(NaturalQuizCloseTest, ClosingTheChartMidRoundKeepsItsMisses) {
    int asked = -1;
    {
        CNaturalChartDlg chart;
        chart.m_quiz.SetSeed(5);
        RunModal(chart, [&] {
            QWidget* ga = chart.GetDlgItem(static_cast<int>(NaturalButtonId(50)))->GetWidget();
            WindowMenuAt(ga, kQuiz);
            ASSERT_TRUE(chart.m_quiz.IsRunning());
            asked = chart.m_quiz.Round()->Asked();
            // ぎ when が is asked, else が.
            const int wrong = asked == 50 ? 51 : 50;
            QTest::mouseClick(
                chart.GetDlgItem(static_cast<int>(NaturalButtonId(wrong)))->GetWidget(),
                Qt::LeftButton);
            QTest::keyClick(ga, Qt::Key_Escape);
        });
        EXPECT_EQ(output_.played, (std::vector<int>{asked, asked}));
    }
    ASSERT_GE(asked, 0);
    EXPECT_EQ(SoroneSettings().Get(setting::kQuizMisses)[static_cast<std::size_t>(asked)], 1);
}

// The two charts' quizzes share the one voice: a round started on one chart ends the round
// running on the other, which keeps what it learnt and gets its title back.
TEST_F(NaturalQuizCloseTest, ARoundOnOneChartEndsTheRoundOnTheOther) {
    SoroneSettings().Set(setting::kNaturalVoicing, true);
    QuizDlg dlg;
    RunModal(dlg, [&] {
        dlg.m_natural.OpenChart(&dlg);
        CNaturalChartDlg* chart = dlg.m_natural.OpenChartDlg();
        ASSERT_NE(chart, nullptr);
        const QString title = dlg.GetWidget()->windowTitle();
        const QString chartTitle = chart->GetWidget()->windowTitle();
        dlg.m_quiz.Start();
        ASSERT_TRUE(dlg.m_quiz.IsRunning());
        const int asked = dlg.m_quiz.Round()->Asked();
        dlg.m_quiz.Click(asked == 0 ? 1 : 0);  // a miss
        chart->m_quiz.Start();
        EXPECT_TRUE(chart->m_quiz.IsRunning());
        EXPECT_FALSE(dlg.m_quiz.IsRunning());
        EXPECT_EQ(dlg.GetWidget()->windowTitle(), title);
        EXPECT_EQ(SoroneSettings().Get(setting::kQuizMisses)[static_cast<std::size_t>(asked)], 1);
        dlg.m_quiz.Start();
        EXPECT_TRUE(dlg.m_quiz.IsRunning());
        EXPECT_FALSE(chart->m_quiz.IsRunning());
        EXPECT_EQ(chart->GetWidget()->windowTitle(), chartTitle);
        dlg.m_quiz.Stop();
    });
}

}  // namespace
