/*
 * Builds the progress window from one ProgressData: a plot of answers and accuracy, the missed
 * kana, the kana due, the tint legend and a CSV export. LoadProgress fills that data from the
 * history store and rebuilds the schedule by replaying the stored answers. The constructor lays
 * everything out once and the lists are not refreshed; the export alone calls back to the store,
 * through the function held in the data.
 */
#include "ui/progress_dlg.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QValueAxis>

#include "ui/mastery_tint.h"

namespace {

constexpr int kPlottedDays = 30;
constexpr int kWeakest = 10;

QString Utf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Day numbers count from 1 January 1970, which is day 0; day 31 is 1 February 1970.
QDate DateOf(int day) { return QDate(1970, 1, 1).addDays(day); }

// The label has no parent yet: the layout it is added to gives it one, and with it an owner.
QLabel* Label(const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

ProgressData LoadProgress(const HistoryStore& store, int today) {
    ProgressData data;
    data.days = store.Days();
    data.tallies = store.Tallies();
    const std::vector<StudyAnswer> answers = store.Answers();
    data.schedule.ApplyAll(answers);
    data.today = today;
    // Holds a reference to store, so the store must outlive this data and a dialog made from it.
    // The export thus has the history as it is when asked for, while the lists stay as loaded.
    data.csv = [&store] { return store.ExportCsv(); };
    return data;
}

std::vector<HistoryDay> ProgressDlg::PlottedDays(const ProgressData& data) {
    // Compared before subtracting, because an unsigned 12 - 30 would wrap to a huge number. With
    // 45 entries from is 15 and the last 30 are kept; with 12 it is 0 and all are kept.
    const std::size_t from = data.days.size() > kPlottedDays ? data.days.size() - kPlottedDays : 0;
    return {data.days.begin() + static_cast<std::ptrdiff_t>(from), data.days.end()};
}

QString ProgressDlg::WeakestText(const ProgressData& data) {
    QStringList lines;
    for (const KanaTally& t : data.tallies) {
        // Stopping at the first kana without a miss relies on the tallies coming with the most
        // missed first; in another order, later ones would be left out.
        if (t.wrong <= 0 || lines.size() >= kWeakest) break;
        // The total shown is not allowed below the misses: 3 wrong of 8 answers reads 3/8, but 3
        // wrong with 2 answers reads 3/3.
        lines.push_back(
            tr("%1 %2/%3 missed").arg(Utf8(t.kana)).arg(t.wrong).arg(std::max(t.answers, t.wrong)));
    }
    return lines.isEmpty() ? tr("No kana missed yet.") : lines.join(u'\n');
}

QString ProgressDlg::DueText(const ProgressData& data) {
    QStringList due;
    for (const auto& [kana, card] : data.schedule.Cards())
        if (card.IsDue(data.today)) due.push_back(Utf8(kana));
    return due.isEmpty() ? tr("Nothing due today.") : due.join(u' ');
}

ProgressDlg::ProgressDlg(ProgressData data, QWidget* parent)
    : QDialog(parent), m_data(std::move(data)) {
    setWindowTitle(tr("Progress"));
    auto* layout = new QVBoxLayout(this);
    if (!m_data.problem.isEmpty())
        layout->addWidget(Label(QStringLiteral("problem"), m_data.problem));

    // The plot: answers per day as bars on the left axis, accuracy as a line on the right.
    auto* chart = new QChart;
    chart->setTitle(tr("Answers and accuracy per day"));
    auto* answers = new QBarSet(tr("Answers"));
    answers->setColor(QColor(0x56, 0xb4, 0xe9));
    auto* accuracy = new QLineSeries;
    accuracy->setName(tr("Right (%)"));
    accuracy->setPen(QPen(QColor(0xd5, 0x5e, 0x00), 3));
    // A point for each day: a line needs two, and a first day has one.
    accuracy->setPointsVisible(true);
    accuracy->setMarkerSize(9);
    QStringList categories;
    // Starts at 1 so that the count axis has a range above zero even with no days or no answers.
    int most = 1;
    const std::vector<HistoryDay> days = PlottedDays(m_data);
    for (std::size_t i = 0; i < days.size(); ++i) {
        const HistoryDay& d = days[i];
        *answers << d.answers;
        most = std::max(most, d.answers);
        // The x value is the day's index, where the category axis centres that day's bar. 18 right
        // of 24 gives 75; a day without answers is put at 0, which avoids dividing by zero.
        accuracy->append(static_cast<qreal>(i), d.answers ? 100.0 * d.right / d.answers : 0.0);
        categories.push_back(DateOf(d.day).toString(QStringLiteral("MM-dd")));
    }
    auto* bars = new QBarSeries;
    bars->append(answers);
    chart->addSeries(bars);
    chart->addSeries(accuracy);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    x->setLabelsAngle(-90);
    chart->addAxis(x, Qt::AlignBottom);
    auto* count = new QValueAxis;
    count->setRange(0, most);
    // Widens the range just set to round tick values, so it has to follow setRange.
    count->applyNiceNumbers();
    count->setLabelFormat(QStringLiteral("%d"));
    count->setTitleText(tr("Answers"));
    chart->addAxis(count, Qt::AlignLeft);
    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setLabelFormat(QStringLiteral("%d%%"));
    percent->setTitleText(tr("Right"));
    chart->addAxis(percent, Qt::AlignRight);
    // Attaching works only once the series and the axis both belong to the chart, so it comes
    // after the addSeries and addAxis calls. Sharing x puts each point over its bar, while the two
    // vertical axes keep percentages and counts on their own scales.
    bars->attachAxis(x);
    bars->attachAxis(count);
    accuracy->attachAxis(x);
    accuracy->attachAxis(percent);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The view takes ownership of the chart, and the chart owns its series and axes, so nothing is
    // deleted here.
    auto* view = new QChartView(chart);
    view->setObjectName(QStringLiteral("plot"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(560, 300);
    layout->addWidget(view);

    auto* lists = new QHBoxLayout;
    auto* weakest = new QVBoxLayout;
    weakest->addWidget(new QLabel(tr("<b>Weakest kana</b>")));
    weakest->addWidget(Label(QStringLiteral("weakest"), WeakestText(m_data)));
    weakest->addStretch();
    auto* due = new QVBoxLayout;
    due->addWidget(new QLabel(tr("<b>Due today</b>")));
    due->addWidget(Label(QStringLiteral("due"), DueText(m_data)));
    due->addStretch();
    // The legend of the chart's tint.
    auto* legend = new QGridLayout;
    legend->addWidget(new QLabel(tr("<b>Chart tint</b>")), 0, 0, 1, 2);
    QStringList names;
    // The cast needs the Mastery values to run from 0 without gaps. Level m goes in row m + 1,
    // below the heading in row 0.
    for (int m = 0; m < MASTERY_COUNT; ++m) {
        const auto level = static_cast<Mastery>(m);
        auto* swatch = new QLabel;
        swatch->setFixedSize(18, 18);
        const QColor c = MasteryColor(level);
        // New has no valid colour, so its swatch is a bare border, as its cells have no tint.
        swatch->setStyleSheet(
            c.isValid() ? QStringLiteral("background:%1;border:1px solid #555").arg(c.name())
                        : QStringLiteral("border:1px solid #555"));
        legend->addWidget(swatch, m + 1, 0);
        legend->addWidget(new QLabel(MasteryName(level)), m + 1, 1);
        names.push_back(MasteryName(level));
    }
    auto* legendNames = Label(QStringLiteral("legend"), names.join(QStringLiteral(", ")));
    legendNames->hide();  // the names for tests and screen readers; the grid shows them
    legend->addWidget(legendNames, MASTERY_COUNT + 1, 0, 1, 2);
    lists->addLayout(weakest, 2);
    lists->addLayout(due, 2);
    lists->addLayout(legend, 1);
    layout->addLayout(lists);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    auto* exportButton = buttons->addButton(tr("&Export CSV..."), QDialogButtonBox::ActionRole);
    exportButton->setObjectName(QStringLiteral("export"));
    // ExportCsv tests the function again, for a call that does not come from this button.
    exportButton->setEnabled(static_cast<bool>(m_data.csv));
    connect(exportButton, &QPushButton::clicked, this, [this] { OnExport(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString ProgressDlg::ExportProposal() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents folder is unknown or does not exist.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("sorone-history.csv"));
}

bool ProgressDlg::ExportCsv(const QString& path) const {
    if (!m_data.csv) return false;
    const std::string csv = m_data.csv();
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed export
    // leaves an existing file as it was. The result of write needs no test: after a write error
    // commit returns false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(csv.data(), static_cast<qint64>(csv.size()));
    return file.commit();
}

void ProgressDlg::OnExport() {
    const QString path = QFileDialog::getSaveFileName(this, tr("Export History"), ExportProposal(),
                                                      tr("CSV files (*.csv)"));
    // An empty path means the file dialog was cancelled, which is not reported as a failure.
    if (!path.isEmpty() && !ExportCsv(path))
        QMessageBox::warning(this, tr("Export History"), tr("%1 could not be written.").arg(path));
}
