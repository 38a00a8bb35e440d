#include "ui/reading_marks.h"

#include <QLineEdit>
#include <algorithm>
#include <string>
#include <utility>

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

// Where each CP932 byte of text came from in text: the UTF-16 range of its segment (see
// Utf8ToCp932). Sets cp932 to text's CP932.
std::vector<std::pair<int, int>> BoxRangeOfBytes(const QString& text, std::string& cp932) {
    const std::string utf8 = text.toStdString();
    std::vector<std::size_t> sourceOffsets;
    cp932 = Utf8ToCp932(utf8, sourceOffsets);
    // The UTF-16 index of each UTF-8 offset that starts a character, and of the end.
    std::vector<int> indexAt(utf8.size() + 1, -1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    int index = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        indexAt[i] = index;
        const std::size_t len =
            std::max<std::size_t>(Utf8SequenceLength(bytes + i, utf8.size() - i), 1);
        index += len == 4 ? 2 : 1;  // beyond the Basic Multilingual Plane: a surrogate pair
        i += len;
    }
    indexAt[utf8.size()] = index;
    std::vector<std::pair<int, int>> ranges(cp932.size());
    std::size_t segmentEnd = utf8.size();
    for (std::size_t b = cp932.size(); b-- > 0;) {
        if (b + 1 < cp932.size() && sourceOffsets[b + 1] != sourceOffsets[b])
            segmentEnd = sourceOffsets[b + 1];
        ranges[b] = {indexAt[sourceOffsets[b]], indexAt[segmentEnd]};
    }
    return ranges;
}

}  // namespace

ReadingMarks::ReadingMarks() : m_bOn(SoroneSettings().Get(setting::kLightChart)) {}

void ReadingMarks::AddMenuItem(WindowMenu& menu) {
    menu.AddSetting(tr("&Light the Chart While Reading"), m_bOn, [this](bool bOn) {
        SetOn(bOn);
        SoroneSettings().Set(setting::kLightChart, bOn);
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

void ReadingMarks::StartReading(const CString& strShown, const CString& strQueue,
                                ReverseConversionSegments& source) {
    UnmarkBox();
    m_shows = BoxShows::Other;
    m_words = ReadingSourceMap();
    if (!m_bOn || !m_box) return;

    // The box's text, as it stands, must be what strShown was made from.
    const QString shown = m_box->text();
    std::string cp932;
    m_boxRanges = BoxRangeOfBytes(shown, cp932);
    if (cp932 != strShown.str()) return;

    if (strShown == strQueue) {
        m_shows = BoxShows::Queue;
    } else {
        const std::vector<ReadingSegment>* segments =
            strShown.str() == source.Text() ? source.Get() : nullptr;
        if (!segments) return;
        m_words = ReadingSourceMap(*segments, strQueue.str());
        if (m_words.IsEmpty()) return;
        m_shows = BoxShows::Source;
    }
    m_shownText = shown;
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
    // Bytes past the box's text (a dropped file's, appended to the queue) are unmarked by
    // MarkBox and SourceOf.
    if (nPos < 0 || nWidth <= 0) {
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
    if (nStart >= nEnd || nEnd > m_boxRanges.size()) {
        UnmarkBox();
        return;
    }
    const int from = m_boxRanges[nStart].first;
    const int to = m_boxRanges[nEnd - 1].second;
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
