#pragma once
// The chart of the natural-voicing sounds: a button per natural clip that says it, on two pages
// (voiced, half-voiced and combined kana; katakana loanword pairs) turned by a push-like switch.
// Its layout is the template's (res/natural_chart_rc.h). Its window menu holds the listening
// quiz over the cells of the page shown (turning the page ends a round). It runs beside the main
// window (Create) or on its own (DoModal); while it is up, its view is registered with the
// reading marks given, which light its cells and decide whether a click lights its cell.

#include <vector>

#include "framework/dialog.h"
#include "res/natural_chart_rc.h"
#include "ui/chart_labels.h"
#include "ui/chart_view.h"
#include "ui/quiz_session.h"
#include "ui/window_menu.h"

class CDataExchange;
class ReadingMarks;

class CNaturalChartDlg : public CDialog {
public:
    explicit CNaturalChartDlg(CWnd* pParent = nullptr, ReadingMarks* pMarks = nullptr);
    ~CNaturalChartDlg() override;

    enum { IDD = IDD_NATURAL_CHART };

    BOOL m_bLoanwords;  // the page switch: the loanword page is shown

    QuizSession m_quiz;  // the listening quiz over the page shown

    // The look of the cells (cell i is g_naturalChartCells[i]), attached once the chart is up.
    ChartView& Chart() { return m_chart; }
    // Shows the katakana view and romaji as given (the window's, turned while the chart is up).
    void ShowViews(bool bKatakana, bool bRomaji);

protected:
    // The look of the cells (cell i is g_naturalChartCells[i]), with each clip's romaji, and
    // the window's katakana view and romaji as they are set.
    ChartView m_chart;
    ChartLabels m_labels;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

    void OnPage();
    // The button of cell i says its clip.
    template <int i>
    void OnCell();

private:
    void ShowPage();
    void AttachChartView();
    // The clip of each cell, -1 for the cells of the page not shown.
    std::vector<int> ShownCellClips() const;

    WindowMenu m_windowMenu;
    ReadingMarks* m_pMarks;

    DECLARE_MESSAGE_MAP(CNaturalChartDlg)
};
