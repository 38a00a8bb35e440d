#include "ui/quiz_result_dlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* AddLine(QVBoxLayout* layout, const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    layout->addWidget(label);
    return label;
}

}  // namespace

QuizResultDlg::QuizResultDlg(const QuizResult& result, QWidget* parent, const QStringList& missed,
                             bool bBest)
    : QDialog(parent) {
    setWindowTitle(tr("Quiz Results"));
    if (parent) setFont(parent->font());
    auto* layout = new QVBoxLayout(this);
    QFont large = font();
    if (large.pointSizeF() > 0)
        large.setPointSizeF(large.pointSizeF() * 1.5);
    else
        large.setPixelSize(large.pixelSize() * 3 / 2);
    AddLine(layout, QStringLiteral("score"), ScoreText(result))->setFont(large);
    AddLine(layout, QStringLiteral("mostMissed"), MostMissedText(result));
    if (!missed.isEmpty())
        AddLine(layout, QStringLiteral("missed"), MissedText(missed))->setWordWrap(true);
    if (bBest) AddLine(layout, QStringLiteral("best"), BestText(result));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Wide enough for the whole title in the title bar: the window manager writes it in a bold
    // desktop font, beside the window's icon and its buttons, which with their spacing take
    // about six lines of that font (openbox cut the title of a box 74 pixels wider than it).
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    layout->addStrut(title.horizontalAdvance(windowTitle()) + 7 * title.height());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString QuizResultDlg::ScoreText(const QuizResult& result) {
    return tr("Score: %1/%2").arg(result.nScore).arg(result.nLength);
}

QString QuizResultDlg::MostMissedText(const QuizResult& result) {
    if (result.mostMissed.isEmpty()) return tr("No kana missed");
    if (result.romaji.isEmpty()) return tr("Most often missed: %1").arg(result.mostMissed);
    return tr("Most often missed: %1 (%2)").arg(result.mostMissed, result.romaji);
}

QString QuizResultDlg::BestText(const QuizResult& result) {
    return result.bNewBest ? tr("Best score: %1/%2 (new)").arg(result.nBest).arg(result.nLength)
                           : tr("Best score: %1/%2").arg(result.nBest).arg(result.nLength);
}

QString QuizResultDlg::MissedText(const QStringList& missed) {
    if (missed.isEmpty()) return {};
    return tr("Missed: %1").arg(missed.join(QStringLiteral(", ")));
}
