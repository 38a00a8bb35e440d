#include "ui/quiz_session.h"

#include <QAbstractButton>
#include <QAction>
#include <QTimer>
#include <utility>

#include "framework/dialog.h"
#include "reading/romaji.h"
#include "sound/kana_sound.h"
#include "ui/chart_view.h"
#include "ui/quiz_result_dlg.h"
#include "ui/settings.h"
#include "ui/window_menu.h"

QuizSession::QuizSession() : m_random(std::random_device{}()), m_flash(std::make_unique<QTimer>()) {
    m_flash->setSingleShot(true);
    QObject::connect(m_flash.get(), &QTimer::timeout, m_flash.get(), [this] { AfterFlash(); });
}

QuizSession::~QuizSession() = default;

void QuizSession::AddMenuItems(WindowMenu& menu, CDialog* pWindow, ChartView* chart,
                               std::function<void()> beforeStart) {
    m_pMenu = &menu;
    m_pWindow = pWindow;
    m_pChart = chart;
    m_beforeStart = std::move(beforeStart);
    QAction* start = menu.AddCommand(tr("&Quiz"), [this] { Start(); });
    menu.EnableWhen(start, [this] { return !IsRunning(); });
    QAction* replay =
        menu.AddCommand(tr("Re&play Kana"), [this] { Replay(); }, {QKeySequence(Qt::Key_R)});
    menu.EnableWhen(replay, [this] { return IsRunning(); });
    QAction* stop = menu.AddCommand(tr("S&top Quiz"), [this] { Stop(); });
    menu.EnableWhen(stop, [this] { return IsRunning(); });
}

namespace {

QuizMemory LoadMemory(const SoroneSettings& settings) {
    QuizMemory memory;
    memory.misses = settings.QuizMisses();
    memory.best = settings.QuizBest();
    return memory;
}

}  // namespace

void QuizSession::Start() {
    if (IsRunning()) return;
    if (m_beforeStart) m_beforeStart();
    m_round.emplace(LoadMemory(SoroneSettings()), m_random);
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
    switch (m_round->Answer(nCell)) {
        case QuizAnswer::Right:
            EndFlash();
            Mark(nCell, CellMark::Right);
            m_bNextAfterFlash = true;
            m_flash->start(m_nFlash);
            break;
        case QuizAnswer::Wrong:
            EndFlash();
            Mark(nCell, CellMark::Wrong);
            Mark(asked, CellMark::Right);
            // Heard again with the right cell shown.
            Play(asked);
            m_flash->start(m_nFlash);
            break;
        case QuizAnswer::Ignored:
            break;
    }
    return true;
}

void QuizSession::Play(int nClip) { PlayKanaSound(nClip); }

void QuizSession::Mark(int nCell, CellMark mark) {
    if (!m_pChart) return;
    m_pChart->SetMark(nCell, mark);
    m_marked.push_back(nCell);
}

void QuizSession::EndFlash() {
    m_flash->stop();
    m_bNextAfterFlash = false;
    if (m_pChart)
        for (int cell : m_marked) m_pChart->SetMark(cell, CellMark::None);
    m_marked.clear();
}

void QuizSession::AfterFlash() {
    const bool next = m_bNextAfterFlash;
    EndFlash();
    if (!IsRunning()) return;
    // The window has closed meanwhile: the round ends with it.
    if (!WindowShown()) {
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
        const auto* button =
            m_pChart ? qobject_cast<const QAbstractButton*>(m_pChart->Button(missed)) : nullptr;
        result.mostMissed = button ? button->text() : QString::number(missed);
        result.romaji = QString::fromUtf8(ClipRomaji(missed).data(),
                                          static_cast<qsizetype>(ClipRomaji(missed).size()));
    }
    result.bNewBest = Record();
    result.nBest = SoroneSettings().QuizBest();
    QuizResultDlg dlg(result, m_pWindow ? m_pWindow->GetWidget() : nullptr);
    dlg.exec();
}

bool QuizSession::Record() {
    SoroneSettings settings;
    QuizMemory memory = LoadMemory(settings);
    const bool bNewBest = m_round->Record(memory);
    settings.SetQuizMisses(memory.misses);
    settings.SetQuizBest(memory.best);
    m_round.reset();
    if (m_pMenu) m_pMenu->Refresh();
    return bNewBest;
}

bool QuizSession::WindowShown() const {
    return m_pWindow && m_pWindow->GetWidget() && m_pWindow->GetWidget()->isVisible();
}
