/*
 * Gives the controls of the two chart windows their tooltips and accessible texts, and moves cell
 * tooltips off the chart. Each public function looks its controls up by ID, describes them, then
 * has PlaceCellToolTips put one shared event filter on the chart's buttons. From then on the
 * filter answers each tooltip event itself: it lets Qt show the tip, finds the tip's widget and
 * moves it. The controls must exist before the call, as a missing one is skipped without notice.
 */
#include "ui/chart_tooltips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "framework/wnd.h"
#include "reading/reader.h"
#include "reading/romaji.h"
#include "res/natural_chart_rc.h"
#include "res/resource_ids.h"
#include "res/sorone_rc.h"
#include "ui/chart_view.h"

namespace {

// The context must be the same as in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
// translation and gives back the English text.
QString Translated(const char* text) { return QCoreApplication::translate("ChartToolTips", text); }

QWidget* WidgetOf(CWnd& window, UINT nID) {
    CWnd* item = window.GetDlgItem(static_cast<int>(nID));
    return item ? item->GetWidget() : nullptr;
}

// Tooltip and accessible description; a name when the control's text does not say it.
void Describe(QWidget* w, const QString& description, const QString& name = {}) {
    // Null is accepted so that WidgetOf's result for a missing control can be passed straight in.
    if (!w) return;
    w->setToolTip(description);
    w->setAccessibleDescription(description);
    if (!name.isEmpty()) w->setAccessibleName(name);
}

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The top-level widget QToolTip shows its text in, while it is shown.
QWidget* ShownToolTip() {
    // QTipLabel is private to Qt, so it is looked for by class name; without a match the tooltip
    // stays where showText put it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return w;
    return nullptr;
}

// Shows each cell's tooltip clear of the chart: the event filter on the cells' buttons.
class ToolTipPlacer : public QObject {
public:
    ToolTipPlacer(const ChartView& chart, QObject* parent) : QObject(parent), m_chart(chart) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto* button = static_cast<QWidget*>(watched);
        if (button->toolTip().isEmpty()) return false;
        // The chart's extent on the screen: the cells shown.
        QRect chart;
        // Measured at each tooltip, so showing or hiding cells later needs no new call.
        for (int i = 0; i < m_chart.CellCount(); ++i)
            if (const QWidget* cell = m_chart.Button(i); cell && cell->isVisible())
                chart |= QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size());
        if (!chart.isValid()) return false;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), button->toolTip(), button,
                           button->rect());
        if (QWidget* tip = ShownToolTip()) {
            const QRect screen = button->screen() ? button->screen()->availableGeometry()
                                                  : QRect(0, 0, 1 << 16, 1 << 16);
            const int left = button->mapToGlobal(QPoint(0, 0)).x();
            // bottom() is the last row inside, so a chart ending at 299 puts the tip at 301. With
            // a tip 20 high and a screen ending at 310, 321 is too low, and a chart starting at
            // 100 gets the tip above it at 78.
            int top = chart.bottom() + 2;
            if (top + tip->height() > screen.bottom()) top = chart.top() - 2 - tip->height();
            // The left limit is applied last, so a tip wider than the screen keeps its start in
            // view. On a screen from 0 to 1919, a tip 120 wide for a button at 1850 moves to 1799.
            tip->move(std::max(screen.left(), std::min(left, screen.right() - tip->width())), top);
        }
        // Stops the event here; passed on, it would let the button show the tooltip again at its
        // usual place.
        return true;
    }

private:
    const ChartView& m_chart;
};

void PlaceCellToolTips(CWnd& window, const ChartView& chart) {
    QWidget* top = window.GetWidget();
    if (!top) return;
    // Owned by the window's widget: made anew with it each time.
    auto* placer = new ToolTipPlacer(chart, top);
    for (int i = 0; i < chart.CellCount(); ++i)
        if (QWidget* cell = chart.Button(i)) cell->installEventFilter(placer);
}

}  // namespace

void SetChartToolTips(CWnd& window, const ChartView& chart) {
    // No name is passed, so the accessible name is left to the button's own text and follows a
    // change of label.
    for (int k = 0; k < SOUND_QUESTION; ++k)
        Describe(WidgetOf(window, ChartButtonId(k)), Utf8(ClipRomajiLabel(k)));
    Describe(WidgetOf(window, IDC_QUESTION),
             Translated(QT_TRANSLATE_NOOP("ChartToolTips",
                                          "The question sound, for characters without a sound")),
             Translated(QT_TRANSLATE_NOOP("ChartToolTips", "Question sound")));
    Describe(WidgetOf(window, IDC_READ),
             Translated(QT_TRANSLATE_NOOP("ChartToolTips", "Read the text aloud (Enter)")),
             Translated(QT_TRANSLATE_NOOP("ChartToolTips", "Read aloud")));
    Describe(WidgetOf(window, IDC_WRITEBACK),
             Translated(QT_TRANSLATE_NOOP(
                 "ChartToolTips", "When pressed, reading aloud shows the reading in the box")),
             Translated(QT_TRANSLATE_NOOP("ChartToolTips", "Show the reading")));
    Describe(WidgetOf(window, IDC_TEXT),
             Translated(QT_TRANSLATE_NOOP("ChartToolTips",
                                          "Japanese text to read aloud; text files can be "
                                          "dropped on the window")),
             Translated(QT_TRANSLATE_NOOP("ChartToolTips", "Text to read")));
    PlaceCellToolTips(window, chart);
}

void SetNaturalChartToolTips(CWnd& window, const ChartView& chart) {
    // Buttons are found by clip number, so the order of the table does not matter here.
    for (const NaturalChartCell& cell : g_naturalChartCells)
        Describe(WidgetOf(window, NaturalButtonId(cell.clip)), Utf8(NaturalClipRomaji(cell.clip)));
    Describe(WidgetOf(window, IDC_NATURAL_PAGE),
             Translated(QT_TRANSLATE_NOOP("ChartToolTips",
                                          "When pressed, the chart shows the katakana loanword "
                                          "pairs")));
    PlaceCellToolTips(window, chart);
}
