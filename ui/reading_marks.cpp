#include "ui/reading_marks.h"

#include <QLineEdit>
#include <string>

#include "framework/wnd.h"
#include "platform/encoding.h"
#include "platform/reverse_conversion.h"
#include "reading/reader.h"
#include "res/natural_chart_rc.h"
#include "sound/kana_sound.h"
#include "ui/chart_view.h"
#include "ui/natural_voicing.h"
#include "ui/settings.h"
#include "ui/window_menu.h"

namespace {

// For each byte offset of cp932 and its end: the index of the character it starts in the
// UTF-16 text Cp932ToUtf8 makes of it, or -1 inside a character. Sets shown to that text.
std::vector<int> Utf16IndexOfBytes(const std::string& cp932, QString& shown) {
    std::vector<std::size_t> sourceOffsets;
    const std::string utf8 = Cp932ToUtf8(cp932, sourceOffsets);
    std::vector<int> indexAt(cp932.size() + 1, -1);
    int index = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (sourceOffsets[i] == std::string::npos) continue;
        indexAt[sourceOffsets[i]] = index;
        // Beyond the Basic Multilingual Plane a character takes two UTF-16 units.
        index += Utf8SequenceLength(bytes + i, utf8.size() - i) == 4 ? 2 : 1;
    }
    indexAt[cp932.size()] = index;
    shown = QString::fromStdString(utf8);
    return indexAt;
}

}  // namespace

ReadingMarks::ReadingMarks() : m_bOn(SoroneSettings().LightChart()) {}

void ReadingMarks::AddMenuItem(WindowMenu& menu) {
    menu.AddSetting(tr("&Light the Chart While Reading"), m_bOn, [this](bool bOn) {
        SetOn(bOn);
        SoroneSettings().SetLightChart(bOn);
    });
}

void ReadingMarks::SetOn(bool bOn) {
    if (!bOn) {
        Unlight();
        UnmarkBox();
        m_shows = BoxShows::Other;
    }
    m_bOn = bOn;
}

void ReadingMarks::Attach(ChartView& chart, CWnd& box, const NaturalVoicing& natural) {
    m_pChart = &chart;
    m_pNatural = &natural;
    m_box = qobject_cast<QLineEdit*>(box.GetWidget());
}

void ReadingMarks::StartReading(const CString& strShown, const CString& strQueue) {
    UnmarkBox();
    m_shows = BoxShows::Other;
    m_words = ReadingSourceMap();
    if (!m_bOn || !m_box) return;

    // The box's text, as it stands, must be what strShown holds: where the box has characters
    // that CP932 lacks, its offsets are not strShown's and nothing is marked.
    QString shown;
    m_boxIndexAt = Utf16IndexOfBytes(strShown.str(), shown);
    if (shown != m_box->text()) return;

    if (strShown == strQueue) {
        m_shows = BoxShows::Queue;
    } else {
        std::vector<ReadingSegment> segments;
        if (!GetReverseConversionSegments(strShown, segments)) return;
        m_words = ReadingSourceMap(segments, strQueue.str());
        if (m_words.IsEmpty()) return;
        m_shows = BoxShows::Source;
    }
    m_shownText = shown;
    m_nReadEnd = strQueue.GetLength();
    m_nCursor = m_box->cursorPosition();
}

void ReadingMarks::Voicing(std::ptrdiff_t nPos, int nWidth) {
    if (!m_bOn || m_shows == BoxShows::Other) return;
    if (!BoxUnchanged()) {
        // The user has edited the box: it no longer shows what is read, and is left alone.
        m_shows = BoxShows::Other;
        m_bBoxMarked = false;
        return;
    }
    if (nPos < 0 || nWidth <= 0 || nPos + nWidth > m_nReadEnd) {
        UnmarkBox();
        return;
    }
    const auto start = static_cast<std::size_t>(nPos);
    const auto width = static_cast<std::size_t>(nWidth);
    if (m_shows == BoxShows::Queue) {
        MarkBox(start, start + width);
    } else if (const auto word = m_words.SourceOf(start, width)) {
        MarkBox(word->offset, word->offset + word->length);
    } else {
        UnmarkBox();
    }
}

void ReadingMarks::Light(int nClip) {
    Unlight();
    if (!m_bOn) return;
    int nCell = -1;
    if (ChartView* pView = CellOf(nClip, nCell)) {
        pView->SetMark(nCell, CellMark::Lit);
        m_nLitClip = nClip;
    }
}

void ReadingMarks::EndReading() {
    Unlight();
    UnmarkBox();
    if (m_shows != BoxShows::Other && BoxUnchanged()) m_box->setCursorPosition(m_nCursor);
    m_shows = BoxShows::Other;
}

void ReadingMarks::Click(int nClip) {
    Unlight();
    int nCell = -1;
    if (ChartView* pView = m_bOn ? CellOf(nClip, nCell) : nullptr)
        PlayWithCellLit(*pView, nCell, nClip);
    else
        PlayKanaSound(nClip);
}

ChartView* ReadingMarks::CellOf(int nClip, int& nCell) const {
    if (nClip >= 0 && nClip <= SOUND_QUESTION) {
        nCell = nClip;
        return m_pChart;
    }
    // A natural clip has its cell only in the natural chart, while it is open.
    ChartView* pView = m_pNatural ? m_pNatural->OpenChartView() : nullptr;
    nCell = pView ? pView->CellOf(NaturalButtonId(nClip)) : -1;
    return nCell >= 0 ? pView : nullptr;
}

void ReadingMarks::Unlight() {
    int nCell = -1;
    if (ChartView* pView = m_nLitClip >= 0 ? CellOf(m_nLitClip, nCell) : nullptr)
        pView->SetMark(nCell, CellMark::None);
    m_nLitClip = -1;
}

void ReadingMarks::MarkBox(std::size_t nStart, std::size_t nEnd) {
    const int from = nStart < m_boxIndexAt.size() ? m_boxIndexAt[nStart] : -1;
    const int to = nEnd < m_boxIndexAt.size() ? m_boxIndexAt[nEnd] : -1;
    if (from < 0 || to <= from) {
        UnmarkBox();
        return;
    }
    m_box->setSelection(from, to - from);
    m_bBoxMarked = true;
    // Painted before the clip sounds: playback keeps the window busy until it ends.
    m_box->repaint();
}

void ReadingMarks::UnmarkBox() {
    if (!m_bBoxMarked) return;
    m_bBoxMarked = false;
    if (!m_box || !BoxUnchanged()) return;
    m_box->deselect();
    m_box->repaint();
}

bool ReadingMarks::BoxUnchanged() const { return m_box && m_box->text() == m_shownText; }

void PlayWithCellLit(ChartView& view, int nCell, int nClip) {
    view.SetMark(nCell, CellMark::Lit);
    PlayKanaSound(nClip);
    view.SetMark(nCell, CellMark::None);
}
