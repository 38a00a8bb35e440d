/*
 * Sends each reading tick to the natural reader or the plain one, by a switch kept in the
 * settings, and owns the chart window of the natural sounds. For a read-aloud, StartReading keeps
 * the text's conversion, Tick takes its particles one line at a time as the position leaves the
 * line held, and EndReading lets the conversion go.
 */
#include "ui/natural_voicing.h"

#include <QWidget>
#include <utility>
#include <vector>

#include "platform/reverse_conversion.h"
#include "ui/natural_chart_dlg.h"
#include "ui/settings.h"
#include "ui/window_menu.h"

NaturalVoicing::NaturalVoicing() : m_bOn(SoroneSettings().Get(setting::kNaturalVoicing)) {}

NaturalVoicing::~NaturalVoicing() = default;

void NaturalVoicing::AddMenuItems(WindowMenu& menu, CDialog* pParent, ReadingMarks* pMarks) {
    // The menu is what stores the choice; SetOn alone changes the mode without remembering it.
    menu.AddSetting(tr("&Natural Voicing"), m_bOn, [this](bool bOn) {
        SetOn(bOn);
        SoroneSettings().Set(setting::kNaturalVoicing, bOn);
    });
    QAction* chart = menu.AddCommand(tr("Chart of &Voiced and Combined Kana..."),
                                     [this, pParent, pMarks] { OpenChart(pParent, pMarks); });
    menu.EnableWhen(chart, [this] { return m_bOn; });
}

void NaturalVoicing::Tick(UINT nIDEvent, CString& strQueue, std::ptrdiff_t& nPos,
                          IReaderHost& host) {
    if (m_bOn) {
        // StartReading leaves the range empty, so the first reading tick loads a line. With [30,
        // 42) held, positions 30 to 41 keep its particles and 42 looks up the next line.
        if (m_source && nIDEvent == TIMER_READ && (nPos < m_nLineStart || nPos >= m_nLineEnd))
            TakeParticlesAt(strQueue, nPos);
        NaturalReaderTick(nIDEvent, strQueue, nPos, m_state, host);
    } else {
        ReaderTick(nIDEvent, strQueue, nPos, host);
        // Drops what the natural reader left behind if it was switched off midway, so that it does
        // not reach the next text.
        if (strQueue.IsEmpty()) m_state = NaturalReaderState{};
    }
}

void NaturalVoicing::StartReading(std::shared_ptr<ReverseConversionSegments> source) {
    m_state = NaturalReaderState{};
    // With natural voicing off the conversion is not kept, so switching it on midway reads the
    // rest without its particles.
    m_source = m_bOn ? std::move(source) : nullptr;
    m_nLineStart = m_nLineEnd = 0;
}

void NaturalVoicing::EndReading() {
    m_source.reset();
    m_nLineStart = m_nLineEnd = 0;
}

void NaturalVoicing::TakeParticlesAt(const CString& strQueue, std::ptrdiff_t nPos) {
    m_state.particles.clear();
    const ReverseConversionSegments::Line* line =
        nPos >= 0 ? m_source->LineAt(strQueue.str(), static_cast<std::size_t>(nPos)) : nullptr;
    if (!line) {
        // Past the read-aloud's reading (text a drop appended): no particles from here on.
        EndReading();
        return;
    }
    m_nLineStart = static_cast<std::ptrdiff_t>(line->readingOffset);
    m_nLineEnd = m_nLineStart + static_cast<std::ptrdiff_t>(line->readingLength);
    m_state.particles = ParticleOffsets(
        line->segments,
        std::string_view(strQueue.str()).substr(line->readingOffset, line->readingLength));
    // ParticleOffsets is given the line's bytes alone, so its offsets are shifted to count from
    // the queue's start: 6 in a line starting at 30 becomes 36.
    for (std::ptrdiff_t& offset : m_state.particles) offset += m_nLineStart;
}

void NaturalVoicing::OpenChart(CDialog* pParent, ReadingMarks* pMarks) {
    if (CNaturalChartDlg* open = OpenChartDlg()) {
        open->GetWidget()->raise();
        open->GetWidget()->activateWindow();
        return;
    }
    // A chart closed before is gone with its window; a new one starts on its first page.
    m_chart = std::make_unique<CNaturalChartDlg>(pParent, pMarks);
    m_pParent = pParent;
    // Reads both m_chart and m_pParent, so it comes after they are set.
    Rezoom();
    if (m_attachQuiz) m_attachQuiz(m_chart->m_quiz);
    // A new context ends the connection made for an earlier chart, and the connection ends with
    // this object too, so the lambda cannot run on a destroyed one.
    m_context = std::make_unique<QObject>();
    if (QWidget* parent = pParent ? pParent->GetWidget() : nullptr)
        QObject::connect(parent, &QObject::destroyed, m_context.get(), [this] { m_chart.reset(); });
    m_chart->Create();
}

void NaturalVoicing::Rezoom() {
    if (m_chart && m_pParent) m_chart->SetZoom(m_pParent->GetZoom());
}

void NaturalVoicing::ShowViews(bool bKatakana, bool bRomaji) {
    if (CNaturalChartDlg* open = OpenChartDlg()) open->ShowViews(bKatakana, bRomaji);
}

void NaturalVoicing::SetQuizAttach(std::function<void(QuizSession&)> attach) {
    m_attachQuiz = std::move(attach);
    if (m_chart && m_attachQuiz) m_attachQuiz(m_chart->m_quiz);
}

// A closed chart can still be held in m_chart, so open means that its widget exists and is
// visible. OpenChart relies on this when it uses the widget unchecked.
CNaturalChartDlg* NaturalVoicing::OpenChartDlg() const {
    return m_chart && m_chart->GetWidget() && m_chart->GetWidget()->isVisible() ? m_chart.get()
                                                                                : nullptr;
}

ChartView* NaturalVoicing::OpenChartView() const {
    CNaturalChartDlg* open = OpenChartDlg();
    return open ? &open->Chart() : nullptr;
}
