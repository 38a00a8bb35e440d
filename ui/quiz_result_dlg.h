#pragma once
// The small dialog at the end of a quiz round: the score, the kana most often missed (as the
// chart shows it, with its romaji) and the best score, with an OK button.

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <QStringList>

struct QuizResult {
    int nScore = 0;
    int nLength = 0;
    QString mostMissed;  // the kana's label on the chart, or empty when none was missed
    QString romaji;      // its romaji, or empty (not shown)
    int nBest = 0;
    bool bNewBest = false;  // this round set the best score
};

class QuizResultDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(QuizResultDlg)

public:
    // Its labels are named "score", "mostMissed", "missed" (when a kana was missed) and "best"; it
    // takes parent's font (and so the window's zoom). missed: every kana missed, as the chart
    // labels them, with their romaji; bBest false leaves out the best score (for a round that
    // does not count for it).
    QuizResultDlg(const QuizResult& result, QWidget* parent, const QStringList& missed = {},
                  bool bBest = true);

    static QString ScoreText(const QuizResult& result);
    static QString MostMissedText(const QuizResult& result);
    static QString BestText(const QuizResult& result);
    // "Missed: し (shi), つ (tsu)", or empty when none was missed (the line is not shown).
    static QString MissedText(const QStringList& missed);
};
