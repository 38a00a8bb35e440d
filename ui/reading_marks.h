#pragma once
// Showing what is being read: the chart cell of the clip being voiced is lit, and the text box
// marks (selects) what that clip voices: the character itself when the box shows the text being
// read (write-back on, or a text that needed no conversion), or the word it was read from when
// the box shows the original text with its kanji. Text that dropped files added is not in the
// box: only its cells are lit. A click on a chart button lights it while its clip sounds. On by
// default; a window-menu setting turns it off, and then nothing is lit or marked.
//
// The window forwards to it: StartReading once a read-aloud has set the queue and the box, the
// reader host's ReaderVoicing and PlayReaderClip as Voicing and Light, EndReading when the
// reader stops its timer, and its chart buttons' clicks as Click.

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

#include "conversion/reading_source_map.h"
#include "framework/cstring.h"

class ChartView;
class CWnd;
class NaturalVoicing;
class QLineEdit;
class ReverseConversionSegments;
class WindowMenu;

class ReadingMarks {
    Q_DECLARE_TR_FUNCTIONS(ReadingMarks)

public:
    // On or off as the settings say.
    ReadingMarks();

    // The setting, checkable and remembered in the settings.
    void AddMenuItem(WindowMenu& menu);

    bool IsOn() const { return m_bOn; }
    // Off clears what is lit and marked now; on takes effect from the next clip (the box is
    // marked from the next read-aloud).
    void SetOn(bool bOn);

    // The window's chart (cell k for clip k, "？" cell 48), its text box, and the natural voicing
    // whose open chart (NaturalVoicing::OpenChartView) shows the natural clips' cells.
    void Attach(ChartView& chart, CWnd& box, const NaturalVoicing& natural);

    // A read-aloud has set the queue to strQueue, the reading of source's text, and the box to
    // show strShown (CP932, as the box's data exchange gives it): the box's characters are
    // matched to the queue's bytes or, where the box shows source's text, its words by source's
    // segments.
    void StartReading(const CString& strShown, const CString& strQueue,
                      ReverseConversionSegments& source);
    // The reader is about to voice the queue's bytes [nPos, nPos + nWidth): the box marks them,
    // or their word, and the mark goes when they are not in the box (appended by a drop).
    void Voicing(std::ptrdiff_t nPos, int nWidth);
    // Clip nClip is about to sound: its cell is lit, the one lit before is not.
    void Light(int nClip);
    // The reading has ended or was stopped: nothing stays lit or marked.
    void EndReading();
    // A chart button's click: plays clip nClip (its cell) with the cell lit while it sounds.
    void Click(int nClip);

private:
    enum class BoxShows { Other, Queue, Source };
    // The cell that shows clip nClip and its chart, or null.
    ChartView* CellOf(int nClip, int& nCell) const;
    void Unlight();
    // Marks the box's characters that bytes nStart to nEnd of its CP932 came from.
    void MarkBox(std::size_t nStart, std::size_t nEnd);
    void UnmarkBox();
    bool BoxUnchanged() const;

    bool m_bOn;
    ChartView* m_pChart = nullptr;
    const NaturalVoicing* m_pNatural = nullptr;
    QPointer<QLineEdit> m_box;
    int m_nLitClip = -1;

    BoxShows m_shows = BoxShows::Other;
    QString m_shownText;  // the box's text when the reading started
    // Per CP932 byte of it: the UTF-16 range of the characters it was made from.
    std::vector<std::pair<int, int>> m_boxRanges;
    ReadingSourceMap m_words;   // with BoxShows::Source: queue bytes to source words
    bool m_bBoxMarked = false;  // the box's selection is ours
    int m_nCursor = 0;          // the box's cursor when the reading started
};

// Plays clip nClip with cell nCell of view lit while it sounds.
void PlayWithCellLit(ChartView& view, int nCell, int nClip);
