#pragma once
// "Progress" of the window menu: the history as a learner reads it. A plot of each day's
// answers (bars) and accuracy (a line, in percent) over the last 30 days with answers (Qt
// Charts); the weakest kana; the kana due today; the legend of the chart's mastery tint; and
// "Export CSV..." for the whole history. A line of warning from the history (a damaged file set
// aside) is shown at the top.

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "study/history_store.h"
#include "study/scheduler.h"

class QLabel;

struct ProgressData {
    std::vector<HistoryDay> days;
    std::vector<KanaTally> tallies;  // most missed first
    StudySchedule schedule;
    int today = 0;
    QString problem;                   // the history's line of warning, or empty
    std::function<std::string()> csv;  // the history as CSV
};

// The progress of store, as of day today.
ProgressData LoadProgress(const HistoryStore& store, int today);

class ProgressDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(ProgressDlg)

public:
    // Its labels are named "weakest", "due", "problem" and "legend"; the plot "plot".
    ProgressDlg(ProgressData data, QWidget* parent);

    // The texts of the weakest kana (up to 10, each "し 3/7 missed") and of those due today.
    static QString WeakestText(const ProgressData& data);
    static QString DueText(const ProgressData& data);
    // The days the plot shows: the last 30 with answers.
    static std::vector<HistoryDay> PlottedDays(const ProgressData& data);

    // The file Export CSV... proposes: sorone-history.csv in the user's documents folder, or in
    // the home folder where there is no documents folder.
    static QString ExportProposal();
    // Writes the history as CSV to path; returns whether it was written.
    bool ExportCsv(const QString& path) const;

private:
    void OnExport();

    ProgressData m_data;
};
