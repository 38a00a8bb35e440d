#pragma once
// Natural voicing in the window: whether it is on, the natural reader's state beside the
// window's queue, and the chart of its sounds. The window forwards its reading ticks and
// read-alouds here; with natural voicing off everything reads as the chart's 47 recordings do.

#include <QCoreApplication>
#include <functional>
#include <memory>

#include "framework/cstring.h"
#include "reading/natural_reader.h"
#include "reading/reader.h"

class CDialog;
class CNaturalChartDlg;
class QuizSession;
class QObject;
class ReverseConversionSegments;
class ChartView;
class ReadingMarks;
class WindowMenu;

class NaturalVoicing {
    Q_DECLARE_TR_FUNCTIONS(NaturalVoicing)

public:
    // Starts as the settings say.
    NaturalVoicing();
    ~NaturalVoicing();
    NaturalVoicing(const NaturalVoicing&) = delete;
    NaturalVoicing& operator=(const NaturalVoicing&) = delete;

    // The setting (checkable, remembered in the settings) and the command that opens the chart
    // beside pParent (its cells lit by pMarks), enabled while natural voicing is on.
    void AddMenuItems(WindowMenu& menu, CDialog* pParent, ReadingMarks* pMarks = nullptr);

    bool IsOn() const { return m_bOn; }
    // Takes effect from the next tick; a text being read goes on in the new mode.
    void SetOn(bool bOn) { m_bOn = bOn; }

    // One tick of the reading timer over the window's queue: the natural reader's when on,
    // else ReaderTick's.
    void Tick(UINT nIDEvent, CString& strQueue, std::ptrdiff_t& nPos, IReaderHost& host);

    // A read-aloud has just set the queue to the reading of source's text: when on, the
    // particles of its conversion are taken for it, a line at a time as the reading comes to
    // each (none where the queue is not that conversion).
    void StartReading(std::shared_ptr<ReverseConversionSegments> source);
    // The reading has ended or was stopped: the conversion of its text is let go.
    void EndReading();

    // Shows the chart of the natural-voicing sounds beside pParent, at pParent's zoom, its cells
    // lit by pMarks; both windows stay usable, and it closes with pParent's window. Brings it to
    // the front when it is open already.
    void OpenChart(CDialog* pParent, ReadingMarks* pMarks = nullptr);
    // After the window's zoom changed: an open chart takes it.
    void Rezoom();
    // After the window's katakana view or romaji was turned: an open chart shows them.
    void ShowViews(bool bKatakana, bool bRomaji);
    // Each chart opened has its listening quiz given to attach, which wires it as the window's
    // own quiz is (its answers into the window's history, its rounds drawn by its schedule);
    // what attach refers to outlives the chart. A chart open already is attached at once.
    void SetQuizAttach(std::function<void(QuizSession&)> attach);
    // The chart while it is open, else null.
    CNaturalChartDlg* OpenChartDlg() const;
    // The look of the chart's cells while it is open (cell i is g_naturalChartCells[i],
    // res/natural_chart_rc.h), else null.
    ChartView* OpenChartView() const;

private:
    bool m_bOn = false;
    std::function<void(QuizSession&)> m_attachQuiz;
    CDialog* m_pParent = nullptr;  // the window the chart was opened beside
    std::unique_ptr<CNaturalChartDlg> m_chart;
    std::unique_ptr<QObject> m_context;  // hears of the parent window's end; gone before m_chart
    NaturalReaderState m_state;
    // The read-aloud's conversion while its reading goes on (with natural voicing on), and the
    // queue bytes [m_nLineStart, m_nLineEnd) of the line whose particles m_state holds.
    std::shared_ptr<ReverseConversionSegments> m_source;
    std::ptrdiff_t m_nLineStart = 0;
    std::ptrdiff_t m_nLineEnd = 0;
    // The particles of the line that holds queue byte nPos into m_state.
    void TakeParticlesAt(const CString& strQueue, std::ptrdiff_t nPos);
};
