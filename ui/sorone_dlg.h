#pragma once
// The kana chart window: 49 buttons that each say their kana, the read-aloud button with its
// text box and write-back switch, and the reader's state and timer.

#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/cstring.h"
#include "framework/dialog.h"
#include "platform/reverse_conversion.h"
#include "reading/reader.h"
#include "res/resource_ids.h"
#include "ui/chart_labels.h"
#include "ui/chart_view.h"
#include "ui/drop_status.h"
#include "ui/dropped_files.h"
#include "ui/dropped_text_view.h"
#include "ui/natural_voicing.h"
#include "ui/quiz_session.h"
#include "ui/read_aloud_conversion.h"
#include "ui/reading_marks.h"
#include "ui/settings.h"
#include "ui/study_menu.h"
#include "ui/voice_choice.h"
#include "ui/window_menu.h"
#include "ui/writing_window.h"

class CDataExchange;

class CSoroneDlg : public CDialog, private IReaderHost {
    Q_DECLARE_TR_FUNCTIONS(CSoroneDlg)

public:
    explicit CSoroneDlg(CWnd* pParent = nullptr);

    enum { IDD = IDD_SORONE_DIALOG };

    // The reader's queue and position.
    CString m_strQueue;
    std::ptrdiff_t m_nPos;
    CEdit m_ctlText;
    CString m_strText;
    BOOL m_bWriteBack;
    NaturalVoicing m_natural;  // natural voicing: its setting, reader state and chart
    ReadingMarks m_marks;      // the lit cell and the box's mark of what is being read
    QuizSession m_quiz;        // the listening quiz over the chart
    // The read-aloud's conversion, off the window's thread; files dropped meanwhile wait for it
    // and follow its reading.
    ReadAloudConversion m_readAloud;
    std::vector<DroppedFiles::Read> m_droppedWhileConverting;
    StudyMenu m_study;          // study choice, reading drill, progress, the chart's tint
    VoiceChoice m_voice;        // the clips' voice: clear, slow
    WritingWindow m_writing;    // the stroke order of the kana last clicked, and writing practice
    int m_nLastKana = 0;        // the chart's cell last clicked (あ at first)
    DroppedTextView m_dropped;  // the text of the dropped file being read, and its name

    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    HICON m_hIcon;
    SoroneSettings m_settings;
    // The window menu's own items, between Close and About.
    WindowMenu m_windowMenu;
    // The look of the chart's cells (clip k's button is cell k, "？" cell 48): marks, romaji.
    ChartView m_chart;
    // The chart's katakana view and romaji, with their menu items.
    ChartLabels m_labels;
    // The read-aloud command's conversion, made ready from the window's start.
    std::unique_ptr<ReverseConversionWarmUp> m_conversionWarmUp;
    // Dropped files, read in order (long ones in the background), and the status line of a
    // long read.
    DroppedFiles m_drops{[this](DroppedFiles::Read&& read) { OnFileRead(std::move(read)); }};
    DropStatus m_dropStatus;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnReadTimer(UINT_PTR nIDEvent);
    void OnReadAloud();
    void OnDropFiles(HDROP hDrop);
    void AppendFile(LPCSTR pszPath);
    void OnFileRead(DroppedFiles::Read&& read);
    // The text of a file read into the queue, and the panel told where it went.
    void QueueDroppedText(DroppedFiles::Read&& read);
    // The window menu's own items.
    void AddWindowMenuItems();
    void AttachChartView();
    void OnZoom(int nPercent);
    void OnStopReading();
    BOOL IsReading() const;
    // The chart button of clip k says it.
    template <int k>
    void OnKana();
    // Cell k's label in the katakana view or not.
    static QString ChartLabel(int k, bool bKatakana);

private:
    void ReaderVoicing(std::ptrdiff_t nPos, int nWidth) override;
    void PlayReaderClip(int nClip) override;
    void StopReadTimer() override;

    DECLARE_MESSAGE_MAP(CSoroneDlg)
};
