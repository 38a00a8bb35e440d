/*
 * Runs a listening quiz round over the cells of a chart, from drawing the questions to storing the
 * outcome. Start draws the round and plays its first clip, Click judges an answer, marks cells and
 * starts a single-shot timer, and AfterFlash clears the marks and moves on only after a right
 * answer. Every way a round ends goes through Save, which merges it into the stored settings. The
 * optional round is the state the other methods test, and a file-wide pointer to the running
 * session keeps two charts from playing at once.
 */
#include "ui/quiz_session.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "framework/dialog.h"
#include "reading/romaji.h"
#include "sound/kana_sound.h"
#include "study/study_answer.h"
#include "study/study_item.h"
#include "ui/chart_view.h"
#include "ui/quiz_result_dlg.h"
#include "ui/settings.h"
#include "ui/window_menu.h"

namespace {

// Both charts share one record of misses; only the best score is kept per chart.
QuizMemory LoadMemory(const SoroneSettings& settings, bool bNatural) {
    QuizMemory memory;
    memory.misses = settings.Get(setting::kQuizMisses);
    memory.best =
        bNatural ? settings.Get(setting::kQuizNaturalBest) : settings.Get(setting::kQuizBest);
    return memory;
}

// The round running, on whichever chart: the charts share one voice, so one round at a time.
QuizSession* g_pRunning = nullptr;

}  // namespace

// The timer is also the context object of its connection, so once the timer is destroyed the
// lambda holding this can no longer run.
QuizSession::QuizSession() : m_random(std::random_device{}()), m_flash(std::make_unique<QTimer>()) {
    m_flash->setSingleShot(true);
    QObject::connect(m_flash.get(), &QTimer::timeout, m_flash.get(), [this] { AfterFlash(); });
}

QuizSession::~QuizSession() {
    // A round still running when its window goes keeps what it learnt. The window's chart view
    // and menu may be gone already: only the settings are written.
    if (IsRunning()) Save();
    // Without this, the next Start on another chart would call Stop through a dangling pointer.
    if (g_pRunning == this) g_pRunning = nullptr;
}

// The callbacks given to the menu capture this session, so it has to exist for as long as the menu
// can call them.
void QuizSession::AddMenuItems(WindowMenu& menu, CDialog* pWindow, QuizBoard board,
                               std::function<void()> beforeStart) {
    m_pMenu = &menu;
    m_pWindow = pWindow;
    m_board = std::move(board);
    m_beforeStart = std::move(beforeStart);
    QAction* start = menu.AddCommand(tr("&Quiz"), [this] { Start(); });
    menu.EnableWhen(start, [this] { return !IsRunning(); });
    QAction* replay =
        menu.AddCommand(tr("Re&play Kana"), [this] { Replay(); }, {QKeySequence(Qt::Key_R)});
    menu.EnableWhen(replay, [this] { return IsRunning(); });
    QAction* stop = menu.AddCommand(tr("Stop Qui&z"), [this] { Stop(); });
    menu.EnableWhen(stop, [this] { return IsRunning(); });
}

void QuizSession::Start() {
    if (IsRunning()) return;
    // Comes before the settings are read below, so that the misses the other round saves already
    // count in this draw.
    if (g_pRunning && g_pRunning != this) g_pRunning->Stop();
    if (m_beforeStart) m_beforeStart();
    m_cells = m_board.cellClips ? m_board.cellClips() : std::vector<int>{};
    const SoroneSettings settings;
    // The study choice's rows: the round asks only their cells; every cell still answers.
    const int rows = settings.Get(setting::kStudyRows);
    std::vector<int> asked;
    // The result keeps one entry per cell, with -1 for a cell whose row is switched off. Bit n of
    // rows stands for row n: with rows = 5 (binary 101), cells of rows 0 and 2 stay and those of
    // row 1 become -1. A clip without a study item has no row to test and stays in.
    for (int clip : m_cells) {
        const StudyItem* item = ClipStudyItem(QuizSound(clip));
        asked.push_back(item && !(rows >> item->row & 1) ? -1 : clip);
    }
    // True when the filter removed nothing, so a switched-off row that has no cell on this chart
    // does not count against the best score.
    m_bAllRows = asked == m_cells;
    const int length = settings.Get(setting::kStudyLength);
    const std::vector<int> drawn = m_draw ? m_draw(asked, length, m_random) : std::vector<int>{};
    if (drawn.empty())
        m_round.emplace(LoadMemory(settings, m_board.bNatural), asked, m_random, length);
    else
        m_round.emplace(asked, drawn);
    // Leaves before the menu, romaji and title are touched, so nothing has to be undone.
    if (m_round->IsOver()) {  // no cell to ask
        m_round.reset();
        return;
    }
    if (m_pMenu) m_pMenu->Refresh();
    if (m_board.view) m_board.view->SetRomajiHidden(true);
    // Must be read before ShowProgress overwrites the title; Record puts it back.
    if (QWidget* window = m_pWindow ? m_pWindow->GetWidget() : nullptr)
        m_title = window->windowTitle();
    g_pRunning = this;
    ShowProgress();
    Play(m_round->Asked());
    m_asked.start();
}

// The marks go first, and stopping the timer drops a pending step to the next question.
void QuizSession::Stop() {
    if (!IsRunning()) return;
    EndFlash();
    Record();
}

void QuizSession::Replay() {
    if (IsRunning() && m_round->Replay()) Play(m_round->Asked());
}

bool QuizSession::Click(int nCell) {
    if (!IsRunning()) return false;
    // The sound judged against, kept for the history entry and for finding the cells to mark.
    const int asked = m_round->Asked();
    switch (m_round->Answer(CellClip(nCell))) {
        case QuizAnswer::Right:
            RecordAnswer(asked, CellClip(nCell), true);
            ShowProgress();
            // Clears what an earlier wrong answer left marked. It also resets m_bNextAfterFlash,
            // so the flag can only be set after this call.
            EndFlash();
            Mark(nCell, CellMark::Right);
            m_bNextAfterFlash = true;
            m_flash->start(m_nFlash);
            break;
        case QuizAnswer::Wrong:
            RecordAnswer(asked, CellClip(nCell), false);
            ShowProgress();
            EndFlash();
            Mark(nCell, CellMark::Wrong);
            // Every cell of the sound asked is right.
            for (int cell = 0; cell < static_cast<int>(m_cells.size()); ++cell)
                if (QuizSound(CellClip(cell)) == asked) Mark(cell, CellMark::Right);
            // Heard again with the right cells shown.
            Play(asked);
            // m_bNextAfterFlash stays false here, so the end of the flash only removes the marks
            // and the same question waits for another answer.
            m_flash->start(m_nFlash);
            break;
        case QuizAnswer::Ignored:
            break;
    }
    // Ignored clicks are reported as handled too, which keeps the window from acting on them
    // during a round.
    return true;
}

int QuizSession::CellClip(int nCell) const {
    return nCell >= 0 && nCell < static_cast<int>(m_cells.size())
               ? m_cells[static_cast<std::size_t>(nCell)]
               : -1;
}

void QuizSession::Play(int nClip) { PlayKanaSound(nClip); }

// Remembers the cell so that EndFlash can clear it; a cell listed twice is merely cleared twice.
void QuizSession::Mark(int nCell, CellMark mark) {
    if (!m_board.view) return;
    m_board.view->SetMark(nCell, mark);
    m_marked.push_back(nCell);
}

void QuizSession::EndFlash() {
    m_flash->stop();
    m_bNextAfterFlash = false;
    if (m_board.view)
        for (int cell : m_marked) m_board.view->SetMark(cell, CellMark::None);
    m_marked.clear();
}

void QuizSession::AfterFlash() {
    // Copied first because EndFlash resets the flag.
    const bool next = m_bNextAfterFlash;
    EndFlash();
    if (!IsRunning()) return;
    // The window has closed, or another one (the About box, a second chart) is over it: the
    // round ends rather than play on behind it.
    if (!WindowOnTop()) {
        Stop();
        return;
    }
    if (!next) return;
    m_round->Next();
    if (m_round->IsOver()) {
        Finish();
    } else {
        ShowProgress();
        Play(m_round->Asked());
        m_asked.start();
    }
}

// Everything taken from the round is read before Record, which destroys it.
void QuizSession::Finish() {
    QuizResult result;
    result.nScore = m_round->Score();
    result.nLength = m_round->Length();
    if (const int missed = m_round->MostMissed(); missed >= 0) {
        result.mostMissed = SoundLabel(missed);
        const std::string_view romaji = ClipRomaji(missed);
        result.romaji = QString::fromUtf8(romaji.data(), static_cast<qsizetype>(romaji.size()));
    }
    QStringList missedAll;
    for (int missed : m_round->Missed()) {
        QString romaji;
        const QString label = SoundLabel(missed, &romaji);
        missedAll.push_back(romaji.isEmpty() ? label
                                             : label + QStringLiteral(" (") + romaji + u')');
    }
    // A round of another length or over some rows only has no best score to compare with.
    const bool bBest = CountsForBest();
    // Saving comes before the settings are read again, so the best score shown includes this
    // round. CountsForBest had to be asked earlier, as it is false once the round is gone.
    result.bNewBest = Record();
    const SoroneSettings settings;
    result.nBest = m_board.bNatural ? settings.Get(setting::kQuizNaturalBest)
                                    : settings.Get(setting::kQuizBest);
    // exec runs its own event loop; by now the round is reset and the title restored, so nothing
    // handled there meets a finished round.
    QuizResultDlg dlg(result, m_pWindow ? m_pWindow->GetWidget() : nullptr, missedAll, bBest);
    dlg.exec();
}

bool QuizSession::Save() const {
    SoroneSettings settings;
    // Read afresh rather than kept from the start of the round, so the round is merged into what
    // is stored now.
    QuizMemory memory = LoadMemory(settings, m_board.bNatural);
    const int best = memory.best;
    bool bNewBest = m_round->Record(memory);
    // The misses count for any round, but the best score does not. With a stored best of 12 and a
    // 40-question round scoring 30, 12 is written back.
    if (!CountsForBest()) {
        memory.best = best;
        bNewBest = false;
    }
    settings.Set(setting::kQuizMisses, memory.misses);
    if (m_board.bNatural)
        settings.Set(setting::kQuizNaturalBest, memory.best);
    else
        settings.Set(setting::kQuizBest, memory.best);
    return bNewBest;
}

bool QuizSession::Record() {
    // Save needs the round, while the menu refresh needs it gone, since its conditions test
    // IsRunning.
    const bool bNewBest = Save();
    m_round.reset();
    if (g_pRunning == this) g_pRunning = nullptr;
    if (m_pMenu) m_pMenu->Refresh();
    if (m_board.view) m_board.view->SetRomajiHidden(false);
    if (QWidget* window = m_pWindow ? m_pWindow->GetWidget() : nullptr)
        window->setWindowTitle(m_title);
    return bNewBest;
}

void QuizSession::ShowProgress() {
    QWidget* window = m_pWindow ? m_pWindow->GetWidget() : nullptr;
    if (!window || !m_round) return;
    // Index counts from 0, and the limit keeps the number within the round: in a round of 20, an
    // index of 19 or 20 shows as 20.
    const int question = std::min(m_round->Index() + 1, m_round->Length());
    window->setWindowTitle(tr("%1 \u2014 Quiz %2 / %3, score %4")
                               .arg(m_title)
                               .arg(question)
                               .arg(m_round->Length())
                               .arg(m_round->Score()));
}

// Takes the first cell with this sound. Without a button or with an empty text, the clip number
// stands in as the label; pRomaji is left untouched when no cell matches or there is no view.
QString QuizSession::SoundLabel(int nSound, QString* pRomaji) const {
    QString label;
    for (int cell = 0; cell < static_cast<int>(m_cells.size()); ++cell) {
        if (QuizSound(CellClip(cell)) != nSound) continue;
        const auto* button = m_board.view
                                 ? qobject_cast<const QAbstractButton*>(m_board.view->Button(cell))
                                 : nullptr;
        if (button) label = button->text();
        if (pRomaji && m_board.view) {
            const std::string_view romaji = m_board.view->RomajiOf(cell);
            *pRomaji = QString::fromUtf8(romaji.data(), static_cast<qsizetype>(romaji.size()));
        }
        break;
    }
    return label.isEmpty() ? QString::number(nSound) : label;
}

void QuizSession::RecordAnswer(int nAsked, int nClicked, bool bRight) {
    const StudyItem* asked = ClipStudyItem(nAsked);
    // Without a sink, or for a sound that is no study item, the answer leaves no history entry.
    if (!m_pSink || !asked) return;
    const StudyItem* clicked = ClipStudyItem(QuizSound(nClicked));
    // The clock starts once per question and is not restarted by a wrong answer or a replay: a
    // miss at 2000 ms and the right click at 3500 ms are stored as 2000 and 3500. A clicked clip
    // without a study item is stored by its number.
    m_pSink->Record({QDateTime::currentMSecsSinceEpoch(), StudyMode::Listening, asked->key,
                     clicked ? clicked->key : std::to_string(nClicked), bRight,
                     static_cast<int>(m_asked.elapsed())});
}

bool QuizSession::CountsForBest() const {
    return m_round && m_bAllRows && m_round->Length() == QUIZ_ROUND_LENGTH;
}

bool QuizSession::WindowOnTop() const {
    QWidget* window = m_pWindow ? m_pWindow->GetWidget() : nullptr;
    if (!window || !window->isVisible()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window) return true;
    // A window beside another (the natural chart beside the main window) is not held by that
    // one's own modal loop: only a modal window other than both is over it.
    const QWindow* handle = window->windowHandle();
    const QWindow* beside = handle ? handle->transientParent() : nullptr;
    // With no window beside this one, any other modal window counts as being over it.
    return beside && modal->windowHandle() == beside;
}
