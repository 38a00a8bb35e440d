#include "ui/quiz_session.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <utility>

#include "framework/dialog.h"
#include "reading/romaji.h"
#include "sound/kana_sound.h"
#include "ui/chart_view.h"
#include "ui/quiz_result_dlg.h"
#include "ui/settings.h"
#include "ui/window_menu.h"

namespace {

QuizMemory LoadMemory(const SoroneSettings& settings, bool bNatural) {
    QuizMemory memory;
    memory.misses = settings.Get(setting::kQuizMisses);
    memory.best =
        bNatural ? settings.Get(setting::kQuizNaturalBest) : settings.Get(setting::kQuizBest);
    return memory;
}

}  // namespace

QuizSession::QuizSession() : m_random(std::random_device{}()), m_flash(std::make_unique<QTimer>()) {
    m_flash->setSingleShot(true);
    QObject::connect(m_flash.get(), &QTimer::timeout, m_flash.get(), [this] { AfterFlash(); });
}

QuizSession::~QuizSession() {
    // A round still running when its window goes keeps what it learnt. The window's chart view
    // and menu may be gone already: only the settings are written.
    if (IsRunning()) Save();
}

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
    if (m_beforeStart) m_beforeStart();
    m_cells = m_board.cellClips ? m_board.cellClips() : std::vector<int>{};
    m_round.emplace(LoadMemory(SoroneSettings(), m_board.bNatural), m_cells, m_random);
    if (m_round->IsOver()) {  // no cell to ask
        m_round.reset();
        return;
    }
    if (m_pMenu) m_pMenu->Refresh();
    Play(m_round->Asked());
}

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
    const int asked = m_round->Asked();
    switch (m_round->Answer(CellClip(nCell))) {
        case QuizAnswer::Right:
            EndFlash();
            Mark(nCell, CellMark::Right);
            m_bNextAfterFlash = true;
            m_flash->start(m_nFlash);
            break;
        case QuizAnswer::Wrong:
            EndFlash();
            Mark(nCell, CellMark::Wrong);
            // Every cell of the sound asked is right.
            for (int cell = 0; cell < static_cast<int>(m_cells.size()); ++cell)
                if (QuizSound(CellClip(cell)) == asked) Mark(cell, CellMark::Right);
            // Heard again with the right cells shown.
            Play(asked);
            m_flash->start(m_nFlash);
            break;
        case QuizAnswer::Ignored:
            break;
    }
    return true;
}

int QuizSession::CellClip(int nCell) const {
    return nCell >= 0 && nCell < static_cast<int>(m_cells.size())
               ? m_cells[static_cast<std::size_t>(nCell)]
               : -1;
}

void QuizSession::Play(int nClip) { PlayKanaSound(nClip); }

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
    if (m_round->IsOver())
        Finish();
    else
        Play(m_round->Asked());
}

void QuizSession::Finish() {
    QuizResult result;
    result.nScore = m_round->Score();
    result.nLength = m_round->Length();
    if (const int missed = m_round->MostMissed(); missed >= 0) {
        // As the first cell of its sound shows it.
        for (int cell = 0; cell < static_cast<int>(m_cells.size()); ++cell) {
            if (QuizSound(CellClip(cell)) != missed) continue;
            const auto* button =
                m_board.view ? qobject_cast<const QAbstractButton*>(m_board.view->Button(cell))
                             : nullptr;
            if (button) result.mostMissed = button->text();
            break;
        }
        if (result.mostMissed.isEmpty()) result.mostMissed = QString::number(missed);
        const std::string_view romaji = ClipRomaji(missed);
        result.romaji = QString::fromUtf8(romaji.data(), static_cast<qsizetype>(romaji.size()));
    }
    result.bNewBest = Record();
    const SoroneSettings settings;
    result.nBest = m_board.bNatural ? settings.Get(setting::kQuizNaturalBest)
                                    : settings.Get(setting::kQuizBest);
    QuizResultDlg dlg(result, m_pWindow ? m_pWindow->GetWidget() : nullptr);
    dlg.exec();
}

bool QuizSession::Save() const {
    SoroneSettings settings;
    QuizMemory memory = LoadMemory(settings, m_board.bNatural);
    const bool bNewBest = m_round->Record(memory);
    settings.Set(setting::kQuizMisses, memory.misses);
    if (m_board.bNatural)
        settings.Set(setting::kQuizNaturalBest, memory.best);
    else
        settings.Set(setting::kQuizBest, memory.best);
    return bNewBest;
}

bool QuizSession::Record() {
    const bool bNewBest = Save();
    m_round.reset();
    if (m_pMenu) m_pMenu->Refresh();
    return bNewBest;
}

bool QuizSession::WindowOnTop() const {
    QWidget* window = m_pWindow ? m_pWindow->GetWidget() : nullptr;
    if (!window || !window->isVisible()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == window;
}
