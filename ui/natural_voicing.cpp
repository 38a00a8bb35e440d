#include "ui/natural_voicing.h"

#include <vector>

#include "platform/reverse_conversion.h"
#include "ui/natural_chart_dlg.h"

void NaturalVoicing::Tick(UINT nIDEvent, CString& strQueue, int& nPos, IReaderHost& host) {
    if (m_bOn) {
        NaturalReaderTick(nIDEvent, strQueue, nPos, m_state, host);
    } else {
        ReaderTick(nIDEvent, strQueue, nPos, host);
        if (strQueue.IsEmpty()) m_state = NaturalReaderState{};
    }
}

void NaturalVoicing::StartReading(LPCSTR text, const CString& strQueue) {
    m_state = NaturalReaderState{};
    if (!m_bOn) return;
    std::vector<ReadingSegment> segments;
    if (GetReverseConversionSegments(text, segments))
        m_state.particles = ParticleOffsets(segments, strQueue.str());
}

void NaturalVoicing::OpenChart(CWnd* pParent) {
    CNaturalChartDlg dlg(pParent);
    dlg.DoModal();
}
