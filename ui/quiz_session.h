#pragma once
// The listening quiz in a chart window: "Quiz" in the window menu starts a round
// (reading/quiz.h) over the chart's cells shown. The kana asked is played; the learner clicks
// the cell they heard, which the window forwards here while a round runs. A right answer
// flashes its cell green and the next kana follows once the flash is over; a wrong one flashes
// the clicked cell red and every cell of the sound asked green, and the kana is played again
// with them shown. R (or "Replay Kana") plays it again; "Stop Quiz" ends the round. After the
// last question a small dialog shows the score, the kana most often missed (as the chart labels
// it) and the best score. The misses and the best score are kept in the settings; the chart of
// the natural-voicing sounds keeps a best score of its own. A round ends without a result when
// another modal window (the About box) is over its chart once a flash is over, and is saved
// when its window goes.
//
// While a round runs its window's title shows the question number and the score so far
// ("Quiz 7 / 20, score 5"), the chart's romaji is hidden, and a mark shows ✓ or ✗ beside its
// colour; the result lists every kana missed. The study choice (ui/settings.h) limits the round
// to its rows and sets its length; only a round over every row of 20 questions counts for the
// best score. With an answer sink set, every answer goes into the history; with a round draw set
// (the study schedule's), it may draw the round instead of the misses.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "reading/quiz.h"

class CDialog;
class IAnswerSink;
class ChartView;
class QTimer;
class WindowMenu;
enum class CellMark;

// The chart a round is over.
struct QuizBoard {
    ChartView* view = nullptr;  // the look of its cells
    // The clip each cell plays (cell i is view's cell i), -1 for a cell not shown; asked when a
    // round starts.
    std::function<std::vector<int>()> cellClips;
    bool bNatural = false;  // the chart of the natural-voicing sounds: its best is kept apart
};

class QuizSession {
    Q_DECLARE_TR_FUNCTIONS(QuizSession)

public:
    // Each round is drawn from one source, seeded from the system's random device.
    QuizSession();
    // A round still running is saved as Stop saves it.
    ~QuizSession();
    QuizSession(const QuizSession&) = delete;
    QuizSession& operator=(const QuizSession&) = delete;

    // "Quiz" (enabled while no round runs), "Replay Kana" (R) and "Stop Quiz" (enabled while one
    // runs), for the window pWindow showing board. beforeStart runs before a round starts (the
    // main window ends its reading there).
    void AddMenuItems(WindowMenu& menu, CDialog* pWindow, QuizBoard board,
                      std::function<void()> beforeStart = {});

    bool IsRunning() const { return m_round.has_value(); }
    // Starts a round and plays its first kana; a round already running goes on. A round
    // running on another chart is stopped first.
    void Start();
    // Ends the round where it is, without a result; the misses of the questions answered so
    // far are kept. Nothing happens when no round runs.
    void Stop();
    // Plays the kana asked again, while it waits for an answer.
    void Replay();
    // A click on cell nCell of the board. Returns false when no round runs (the click is the
    // window's); while one runs every click is the quiz's, and cells that answer nothing (the
    // question sound, or any cell while the next kana is coming) do nothing.
    bool Click(int nCell);

    // The round running, or null.
    const QuizRound* Round() const { return m_round ? &*m_round : nullptr; }
    // For tests: the source of the next rounds, and how long a mark flashes (in milliseconds).
    void SetSeed(std::uint32_t seed) { m_random.seed(seed); }
    void SetFlashTime(int nMilliseconds) { m_nFlash = nMilliseconds; }
    // Where each answer goes (the history), or null for none; it outlives the session.
    void SetAnswerSink(IAnswerSink* pSink) { m_pSink = pSink; }
    IAnswerSink* AnswerSink() const { return m_pSink; }
    // Draws a round of nLength questions over cells (each cell's clip, -1 for a cell not asked)
    // with random: the clips to ask in turn, or none to draw by the misses as without it.
    using RoundDraw =
        std::function<std::vector<int>(std::span<const int> cells, int nLength, std::mt19937&)>;
    void SetRoundDraw(RoundDraw draw) { m_draw = std::move(draw); }

private:
    void Play(int nClip);
    void Mark(int nCell, CellMark mark);
    // The clip of cell nCell in this round, or -1.
    int CellClip(int nCell) const;
    // Clears the marks of the last answer and forgets its pending step.
    void EndFlash();
    // The flash of the last answer is over: its marks go; after a right answer the round moves
    // on.
    void AfterFlash();
    // The round is over: it is recorded and its result shown.
    void Finish();
    // Writes the round into the settings; returns whether it set the best score.
    bool Save() const;
    // Saves the round and ends it.
    bool Record();
    // The window shows the board and no other modal window is over it (the modal loop of the
    // window it stands beside is not).
    bool WindowOnTop() const;
    // The question number and the score so far in the window's title.
    void ShowProgress();
    // The label of the first cell of clip nSound's sound, as the chart shows it, with its
    // romaji.
    QString SoundLabel(int nSound, QString* pRomaji = nullptr) const;
    void RecordAnswer(int nAsked, int nClicked, bool bRight);
    // This round counts for the best score: every row, 20 questions.
    bool CountsForBest() const;

    std::mt19937 m_random;
    std::optional<QuizRound> m_round;
    std::vector<int> m_cells;   // the clip of each cell in this round (-1: not shown)
    std::vector<int> m_marked;  // the cells marked for the last answer
    bool m_bNextAfterFlash = false;
    int m_nFlash = 700;
    std::unique_ptr<QTimer> m_flash;

    WindowMenu* m_pMenu = nullptr;
    CDialog* m_pWindow = nullptr;
    QuizBoard m_board;
    std::function<void()> m_beforeStart;

    IAnswerSink* m_pSink = nullptr;
    RoundDraw m_draw;
    QElapsedTimer m_asked;   // since the question was asked
    QString m_title;         // the window's title before the round
    bool m_bAllRows = true;  // the round is over every row of the chart
};
