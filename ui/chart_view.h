#pragma once
// How a chart's cells look beyond their template: a mark on a cell (the kana being voiced, a
// quiz answer) and a small romaji line under the kana. A chart (the main window's, the chart of
// the natural-voicing sounds) attaches a ChartView to its buttons once their widgets exist; a
// cell with no mark and no romaji paints as the plain button it is, so a chart with nothing
// turned on looks exactly as its template makes it.
//
//   ChartView view;
//   view.Attach(dialog, {{ChartButtonId(0), "a"}, ...});  // in OnInitDialog
//   view.SetMark(0, CellMark::Lit);  // painted before the call returns
//
// Marks are painted at once (the widget is repainted, not only scheduled), because playback is
// synchronous: a clip played right after SetMark sounds with its cell already shown lit.
//
// The arrow keys move the focus between the cells (ui/chart_navigation.h); a focused cell
// shows a frame along its edge. With romaji on, the romaji is written in the window's font at
// its full size, and the chart's rows grow by half a line to hold it: every control below a
// row moves down with it and the window grows.

#include <QColor>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

class CDialog;
class CWnd;
class QKeyEvent;
class QWidget;
class QObject;

enum class CellMark {
    None,
    Lit,    // being voiced: the desktop's highlight colour
    Right,  // a right answer: green
    Wrong,  // a wrong answer: red
};

// The sign a mark shows beside its colour, so that it reads without colour: ✓ for a right
// answer, ✗ for a wrong one, none for the others.
QString CellMarkSymbol(CellMark mark);

struct ChartCell {
    UINT nID;            // the button's control id in its dialog
    std::string romaji;  // UTF-8, shown under the kana when romaji is on; may be empty
};

class ChartView {
public:
    ChartView();
    ~ChartView();
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;

    // Takes over the look of the buttons of window listed in cells (cell i is cells[i]); a
    // button the window lacks is skipped. Called each time the window's widget is created;
    // marks start cleared, romaji stays as set.
    void Attach(CWnd& window, std::vector<ChartCell> cells);
    // Gives the buttons back their own look.
    void Detach();

    int CellCount() const { return static_cast<int>(m_cells.size()); }
    // The cell whose button has control id nID, or -1.
    int CellOf(UINT nID) const;

    // Sets cell nCell's mark and repaints it at once. Out-of-range cells are ignored.
    void SetMark(int nCell, CellMark mark);
    CellMark Mark(int nCell) const;
    // Clears every mark (repainting the cells that had one).
    void ClearMarks();

    // A background for cell nCell when it has no mark (a colour light enough for black text),
    // or an invalid colour for none; repainted at once.
    void SetTint(int nCell, const QColor& tint);
    QColor Tint(int nCell) const;

    void SetRomaji(bool bOn);
    // Whether the romaji is shown (on and not hidden).
    bool Romaji() const { return m_bRomaji && !m_bRomajiHidden; }
    // Hides the romaji's text while keeping its room (the rows stay as they are), as a quiz
    // round does so that the romaji does not give the answer away.
    void SetRomajiHidden(bool bHidden);
    // The romaji cell nCell shows when romaji is on (empty: none, and for out-of-range cells).
    std::string_view RomajiOf(int nCell) const;

    // The button widget of cell nCell, or null (for tests and callers that label cells).
    QWidget* Button(int nCell) const;

private:
    class Painter;
    struct Cell {
        UINT nID;
        QPointer<QWidget> button;
        std::string romaji;
        CellMark mark = CellMark::None;
        QColor tint;
    };
    void Repaint(int nCell) const;
    // With romaji on, makes the rows taller and moves what lies below them (after each layout
    // of the window from its template).
    void FitRomajiRows() const;
    bool ShowsRomaji() const;
    // An arrow key on a cell's button: the focus moves to its neighbour; true when taken.
    bool MoveFocus(const QWidget* button, const QKeyEvent& key) const;
    // Paints cell nCell's button when it has a mark or romaji; false leaves it to the button.
    bool Paint(const QWidget* button) const;

    std::vector<Cell> m_cells;
    CDialog* m_pDialog = nullptr;  // the window attached, when it is a dialog
    bool m_bRomaji = false;
    bool m_bRomajiHidden = false;
    std::unique_ptr<Painter> m_painter;  // the event filter on the buttons
};
