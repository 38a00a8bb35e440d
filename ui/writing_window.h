#pragma once
// The Writing window: how the kana last clicked on a chart is written, stroke by stroke, and a
// square to practise writing kana in, recognised and checked (writing/practice.h).
//
// Write Kana... in the window menu opens it (or brings it up) for the kana last clicked, あ at
// first, and plays its clip; while it is open it follows each click on a chart. A cell of
// several kana (きゃ) shows a button for each. The stroke order is drawn at the chart's zoom, in
// the script the cell shows; a kana the stroke table lacks is said to be missing.
//
// The practice: write the kana shown (Copy), the kana heard (Hear; R plays it again) or the
// kana of the romaji shown (Romaji); Check (Enter), Undo (Ctrl+Z), Clear (Delete), New Kana (N).
// The answers of Hear and Romaji go to an IWritingAnswers (by default the quiz's misses, and
// the study history when one is given: ui/writing_history.h). The
// handwriting model is loaded when the window first opens; when it is missing or damaged the
// window says so and checks the strokes alone.
//
//   WritingWindow writing;
//   writing.AddMenuItem(windowMenu, this);  // in the main window's constructor
//   writing.Follow(label);                  // on each chart click, the label the cell shows

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>

class CDialog;
class IAnswerSink;
class IWritingAnswers;
class QWidget;
class WindowMenu;

class WritingWindow {
    Q_DECLARE_TR_FUNCTIONS(WritingWindow)

public:
    WritingWindow();
    ~WritingWindow();
    WritingWindow(const WritingWindow&) = delete;
    WritingWindow& operator=(const WritingWindow&) = delete;

    void AddMenuItem(WindowMenu& menu, CDialog* pParent);
    // Opens the window (or raises it) for the kana last followed and plays its clip.
    void Open(CDialog* pParent);
    // label (UTF-8 or as a QString: what a chart cell shows) is the kana last clicked; an open
    // window shows it.
    void Follow(const QString& label);
    // The kana last followed becomes to when it is from (a cell's label in the other view of the
    // chart); a kana followed since, from another chart, stays.
    void Relabel(const QString& from, const QString& to);
    // Follow for the window open in this program, if any (for the charts that do not own it).
    static void FollowInOpenWindow(const QString& label);

    // After the chart's zoom changed: an open window takes it (its writing stays).
    void Rezoom();
    // The open window, or null.
    QWidget* Window() const;
    // Before the window first opens: the model file to load (by default the program's own) and
    // where the answers go (by default the quiz's misses in the settings; not owned).
    void SetModelPath(std::string path) { m_modelPath = std::move(path); }
    void SetAnswers(IWritingAnswers* pAnswers) { m_pAnswers = pAnswers; }
    // Before the window first opens: the default answers (the quiz's misses) go into history
    // too, as writing answers (not owned).
    void SetHistory(IAnswerSink* pHistory) { m_pHistory = pHistory; }

private:
    class Widget;
    QPointer<Widget> m_window;
    CDialog* m_pParent = nullptr;
    QString m_label = QStringLiteral("あ");
    std::string m_modelPath;
    IWritingAnswers* m_pAnswers = nullptr;
    std::unique_ptr<IWritingAnswers> m_missesAnswers;
    IAnswerSink* m_pHistory = nullptr;
    std::unique_ptr<IWritingAnswers> m_historyAnswers;
};
