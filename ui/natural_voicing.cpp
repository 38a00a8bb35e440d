#include "ui/natural_voicing.h"

#include <utility>
#include <vector>

#include "platform/reverse_conversion.h"
#include "ui/natural_chart_dlg.h"
#include "ui/settings.h"
#include "ui/window_menu.h"

NaturalVoicing::NaturalVoicing() : m_bOn(SoroneSettings().Get(setting::kNaturalVoicing)) {}

void NaturalVoicing::AddMenuItems(WindowMenu& menu, CDialog* pParent) {
    menu.AddSetting(tr("&Natural Voicing"), m_bOn, [this](bool bOn) {
        SetOn(bOn);
        SoroneSettings().Set(setting::kNaturalVoicing, bOn);
    });
    QAction* chart = menu.AddCommand(tr("Chart of &Voiced and Combined Kana..."),
                                     [this, pParent] { OpenChart(pParent); });
    menu.EnableWhen(chart, [this] { return m_bOn; });
}

void NaturalVoicing::Tick(UINT nIDEvent, CString& strQueue, std::ptrdiff_t& nPos,
                          IReaderHost& host) {
    if (m_bOn) {
        NaturalReaderTick(nIDEvent, strQueue, nPos, m_state, host);
    } else {
        ReaderTick(nIDEvent, strQueue, nPos, host);
        if (strQueue.IsEmpty()) m_state = NaturalReaderState{};
    }
}

void NaturalVoicing::StartReading(ReverseConversionSegments& source, const CString& strQueue) {
    m_state = NaturalReaderState{};
    if (!m_bOn) return;
    if (const std::vector<ReadingSegment>* segments = source.Get())
        m_state.particles = ParticleOffsets(*segments, strQueue.str());
}

void NaturalVoicing::OpenChart(CDialog* pParent) {
    CNaturalChartDlg dlg(pParent);
    if (pParent) dlg.SetZoom(pParent->GetZoom());
    ChartView* pOuter = std::exchange(m_pOpenChart, &dlg.Chart());
    dlg.DoModal();
    m_pOpenChart = pOuter;
}
