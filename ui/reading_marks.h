#pragma once
// Showing what is being read: the cell of the clip being voiced is lit in every chart that shows
// it (ClipCells says which: a natural clip's own cell in the chart of natural sounds, its base
// kana with a small accent in the main chart), and the text box marks what that clip voices:
// the character itself when the box shows the text being read, or the word it was read from
// when the box shows the original text with its kanji (BoxTextMap). Text that dropped files
// added is not in the box: only its cells are lit. The box's mark is drawn apart from its
// selection (BoxMark), so typing goes on as usual; an edit of the box during a reading ends its
// marks for that reading, and the cells go on lighting. A click on a chart button lights it
// while its clip sounds. On by default; a window-menu setting turns it off, and then nothing is
// lit or marked.
//
// The window forwards to it: StartReading once a read-aloud has set the queue and the box, the
// reader host's ReaderVoicing and PlayReaderClip as Voicing and Light, EndReading when the
// reader stops its timer, and its chart buttons' clicks as Click. Each chart registers its view
// while it is up (AddChart, RemoveChart).

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/cstring.h"
#include "ui/box_mark.h"
#include "ui/box_text_map.h"
#include "ui/clip_cells.h"

class ChartView;
class CWnd;
class QLineEdit;
class QObject;
class ReverseConversionSegments;
class WindowMenu;

class ReadingMarks {
    Q_DECLARE_TR_FUNCTIONS(ReadingMarks)

public:
    // On or off as the settings say.
    ReadingMarks();
    ~ReadingMarks();
    ReadingMarks(const ReadingMarks&) = delete;
    ReadingMarks& operator=(const ReadingMarks&) = delete;

    // The setting, checkable and remembered in the settings.
    void AddMenuItem(WindowMenu& menu);

    bool IsOn() const { return m_bOn; }
    // Off clears what is lit and marked now; on takes effect from the next clip (the box is
    // marked from the next read-aloud).
    void SetOn(bool bOn);

    // The window's chart (registered as the main chart) and its text box.
    void Attach(ChartView& chart, CWnd& box);
    // A chart of kind shows its cells in view from now on, until RemoveChart.
    void AddChart(ChartView& view, ChartKind kind);
    // The chart is going: nothing is lit in it any more.
    void RemoveChart(const ChartView& view);

    // A read-aloud has set the queue to strQueue, the reading of source's text, and the box to
    // show strShown (CP932, as the box's data exchange gives it). The source is kept while the
    // box marks its words.
    void StartReading(const CString& strShown, const CString& strQueue,
                      std::shared_ptr<ReverseConversionSegments> source);
    // The reader is about to voice the bytes [nPos, nPos + nWidth) of strQueue: the box marks
    // them, or their word, and the mark goes when they are not in the box (appended by a drop).
    void Voicing(const CString& strQueue, std::ptrdiff_t nPos, int nWidth);
    // Clip nClip is about to sound: its cells are lit, those lit before are not.
    void Light(int nClip);
    // The reading has ended or was stopped: nothing stays lit or marked.
    void EndReading();
    // A click on a button of the chart shown by view: plays clip nClip with its cell in that
    // chart lit while it sounds (when on and the chart shows the clip), else just plays it.
    void Click(ChartView& view, int nClip);

    // The box's characters marked now (for tests and screenshots), or nothing.
    std::optional<BoxRange> BoxMarked() const { return m_boxMark.Get(); }
    const BoxMark& BoxMarkView() const { return m_boxMark; }

private:
    struct Chart {
        ChartView* view;
        ChartKind kind;
    };
    struct LitCell {
        ChartView* view;
        int cell;
    };
    const Chart* ChartOf(const ChartView& view) const;
    void Unlight();
    // The box no longer shows what is read: its mark goes for the rest of this reading.
    void LeaveBox();

    bool m_bOn;
    std::vector<Chart> m_charts;
    std::vector<LitCell> m_lit;
    QPointer<QLineEdit> m_box;
    BoxMark m_boxMark;
    BoxTextMap m_map;                    // the box's text as the reading started, mapped
    std::unique_ptr<QObject> m_context;  // receives the box's edits
};
