/*
 * Draws marks, tints and romaji on ordinary buttons by filtering their events instead of
 * subclassing them. Attach fills m_cells and puts one shared filter on the buttons; a paint event
 * then goes to Paint, which draws the whole button or leaves it to the widget, and a key press
 * goes to MoveFocus. The setters change a cell and call Repaint, so their result is drawn along
 * that same path. Romaji also changes the geometry: FitRomajiRows adds to the positions it finds,
 * so it must run just once after each layout from the template.
 */
#include "ui/chart_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <utility>

#include "framework/contrast.h"
#include "framework/dialog.h"
#include "framework/dialog_widgets.h"
#include "framework/wnd.h"
#include "ui/chart_navigation.h"

namespace {

const QColor kRightFace(0x2e, 0x9d, 0x3a);
const QColor kWrongFace(0xc8, 0x32, 0x2d);

struct CellColors {
    QColor face;
    QColor text;
};

// A mark wins over a tint, and a tint over the button's own palette. The palette case serves cells
// that are drawn only because of their romaji.
CellColors ColorsOf(CellMark mark, const QColor& tint, const QWidget& button) {
    const QPalette& pal = button.palette();
    switch (mark) {
        // Each face with a text colour that reads on it at 4.5:1 or more.
        case CellMark::Lit: {
            const QColor face = pal.color(QPalette::Highlight);
            return {face, ReadableTextOn(face, pal.color(QPalette::HighlightedText))};
        }
        case CellMark::Right:
            return {kRightFace, ReadableTextOn(kRightFace, Qt::white)};
        case CellMark::Wrong:
            return {kWrongFace, ReadableTextOn(kWrongFace, Qt::white)};
        case CellMark::None:
            break;
    }
    if (tint.isValid()) return {tint, Qt::black};
    const auto* b = qobject_cast<const QAbstractButton*>(&button);
    // Paint replaces the style's drawing, so the pressed or checked look has to be reproduced
    // here.
    const bool down = b && (b->isDown() || b->isChecked());
    return {pal.color(down ? QPalette::Mid : QPalette::Button), pal.color(QPalette::ButtonText)};
}

}  // namespace

QString CellMarkSymbol(CellMark mark) {
    switch (mark) {
        case CellMark::Right:
            return QStringLiteral("\u2713");
        case CellMark::Wrong:
            return QStringLiteral("\u2717");
        case CellMark::None:
        case CellMark::Lit:
            break;
    }
    return {};
}

class ChartView::Painter : public QObject {
public:
    explicit Painter(const ChartView& view) : m_view(view) {}

protected:
    // Returning true ends the event here: a painted button skips its own paintEvent, and an arrow
    // key taken by the chart never reaches the button.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        if (event->type() == QEvent::KeyPress)
            return m_view.MoveFocus(static_cast<QWidget*>(watched),
                                    *static_cast<QKeyEvent*>(event));
        if (event->type() != QEvent::Paint) return false;
        return m_view.Paint(static_cast<QWidget*>(watched));
    }

private:
    const ChartView& m_view;
};

// The filter holds a reference to this view, which stays valid because the view cannot be copied
// or moved.
ChartView::ChartView() : m_painter(std::make_unique<Painter>(*this)) {}

// The body runs before the members are destroyed, so Detach still has m_painter to remove from the
// buttons.
ChartView::~ChartView() { Detach(); }

void ChartView::Attach(CWnd& window, std::vector<ChartCell> cells) {
    Detach();
    for (ChartCell& c : cells) {
        // A cell is stored even when its button is missing, so that indices keep matching the
        // caller's list: if the second of three buttons is absent, the third is still cell 2.
        Cell cell{c.nID, nullptr, std::move(c.romaji), CellMark::None, {}};
        if (CWnd* item = window.GetDlgItem(static_cast<int>(c.nID)))
            cell.button = item->GetWidget();
        if (cell.button) cell.button->installEventFilter(m_painter.get());
        m_cells.push_back(std::move(cell));
    }
    m_pDialog = dynamic_cast<CDialog*>(&window);
    if (m_pDialog) m_pDialog->SetAfterLayout([this] { FitRomajiRows(); });
    // The callback serves only later layouts; the present one is fitted here.
    if (m_bRomaji) {
        FitRomajiRows();
        for (int i = 0; i < CellCount(); ++i) Repaint(i);
    }
}

void ChartView::Detach() {
    for (int i = 0; i < CellCount(); ++i) {
        // A button destroyed in the meantime reads as null through its QPointer.
        if (!m_cells[i].button) continue;
        m_cells[i].button->removeEventFilter(m_painter.get());
        m_cells[i].button->update();
    }
    m_cells.clear();
    // The callback captures this view, so it must not outlive the attachment. The dialog itself
    // must still exist here, since m_pDialog is a plain pointer.
    if (m_pDialog) m_pDialog->SetAfterLayout(nullptr);
    m_pDialog = nullptr;
}

int ChartView::CellOf(UINT nID) const {
    for (int i = 0; i < CellCount(); ++i)
        if (m_cells[i].nID == nID) return i;
    return -1;
}

void ChartView::SetMark(int nCell, CellMark mark) {
    if (nCell < 0 || nCell >= CellCount() || m_cells[nCell].mark == mark) return;
    m_cells[nCell].mark = mark;
    Repaint(nCell);
}

CellMark ChartView::Mark(int nCell) const {
    return nCell >= 0 && nCell < CellCount() ? m_cells[nCell].mark : CellMark::None;
}

void ChartView::ClearMarks() {
    for (int i = 0; i < CellCount(); ++i) SetMark(i, CellMark::None);
}

void ChartView::SetTint(int nCell, const QColor& tint) {
    if (nCell < 0 || nCell >= CellCount() || m_cells[nCell].tint == tint) return;
    m_cells[nCell].tint = tint;
    Repaint(nCell);
}

QColor ChartView::Tint(int nCell) const {
    return nCell >= 0 && nCell < CellCount() ? m_cells[nCell].tint : QColor();
}

void ChartView::SetRomaji(bool bOn) {
    if (m_bRomaji == bOn) return;
    // The flag has to change before SetZoom, because FitRomajiRows reads it during the new layout:
    // when off it returns early and the template's heights stand.
    m_bRomaji = bOn;
    // Laid out from the template again, with the rows grown when romaji is on.
    if (m_pDialog && m_pDialog->GetWidget()) m_pDialog->SetZoom(m_pDialog->GetZoom());
    for (int i = 0; i < CellCount(); ++i) Repaint(i);
}

void ChartView::SetRomajiHidden(bool bHidden) {
    if (m_bRomajiHidden == bHidden) return;
    m_bRomajiHidden = bHidden;
    for (int i = 0; i < CellCount(); ++i) Repaint(i);
}

// Ignores m_bRomajiHidden on purpose of layout: hidden romaji still keeps its room in the rows.
bool ChartView::ShowsRomaji() const {
    return m_bRomaji && std::any_of(m_cells.begin(), m_cells.end(),
                                    [](const Cell& c) { return c.button && !c.romaji.empty(); });
}

void ChartView::FitRomajiRows() const {
    QWidget* window = m_pDialog ? m_pDialog->GetWidget() : nullptr;
    if (!window || !ShowsRomaji()) return;
    // Half a line more per row: with the kana's own line that holds the romaji's.
    const int extra = (QFontMetrics(window->font()).height() + 1) / 2;
    // The rows: the cells' distinct vertical extents, as the template places them.
    std::vector<std::pair<int, int>> rows;
    for (const Cell& c : m_cells) {
        if (!c.button) continue;
        const QRect g = c.button->geometry();
        rows.emplace_back(g.top(), g.bottom());
    }
    // Sorting brings equal extents together, as std::unique drops only adjacent duplicates.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // A control moves down by the rows whose middle lies above its top; a cell grows too.
    const auto rowsAbove = [&](int top) {
        return static_cast<int>(std::count_if(rows.begin(), rows.end(), [top](const auto& r) {
            // Compares the row's middle with top without halving. For rows 0 to 19 and 20 to 39, a
            // control at top 20 has one row above it (19 < 40, but 59 is not), so a cell does not
            // count its own row; one at top 40 has both and moves down by 2 * extra.
            return r.first + r.second < 2 * top;
        }));
    };
    // rows keeps the extents from before the loop and each widget is moved once, so the order of
    // the children does not matter. Deeper descendants are left out because they move with their
    // parents.
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool isCell = std::any_of(m_cells.begin(), m_cells.end(),
                                        [w](const Cell& c) { return c.button == w; });
        QRect g = w->geometry();
        g.translate(0, extra * rowsAbove(g.top()));
        if (isCell) g.setHeight(g.height() + extra);
        w->setGeometry(g);
    }
    window->setFixedSize(window->width(), window->height() + extra * rowsAbove(window->height()));
}

bool ChartView::MoveFocus(const QWidget* button, const QKeyEvent& key) const {
    constexpr std::pair<int, ArrowKey> kArrows[] = {{Qt::Key_Left, ArrowKey::Left},
                                                    {Qt::Key_Right, ArrowKey::Right},
                                                    {Qt::Key_Up, ArrowKey::Up},
                                                    {Qt::Key_Down, ArrowKey::Down}};
    const auto* found = std::find_if(std::begin(kArrows), std::end(kArrows),
                                     [&](const auto& a) { return a.first == key.key(); });
    if (found == std::end(kArrows)) return false;
    const ArrowKey arrow = found->second;
    // Qt sets KeypadModifier for arrows on the keypad, so that one is let through; with Shift,
    // Ctrl or another modifier the key stays the button's.
    if (key.modifiers() & ~Qt::KeypadModifier) return false;
    std::vector<QRect> rects;
    int from = -1;
    for (int i = 0; i < CellCount(); ++i) {
        const QWidget* b = m_cells[i].button;
        // A missing or invisible button contributes an empty rectangle, which keeps rects indexed
        // like m_cells.
        rects.push_back(b && b->isVisible() ? b->geometry() : QRect());
        if (b == button) from = i;
    }
    const int to = NeighbourCell(rects, from, arrow);
    if (to >= 0) m_cells[to].button->setFocus(Qt::TabFocusReason);
    // An arrow key on a cell is the chart's, moving or not, never the button's own.
    return from >= 0;
}

// The view points into the cell's own string, so it must not be kept past the next Attach or
// Detach.
std::string_view ChartView::RomajiOf(int nCell) const {
    return nCell >= 0 && nCell < CellCount() ? std::string_view(m_cells[nCell].romaji)
                                             : std::string_view();
}

QWidget* ChartView::Button(int nCell) const {
    return nCell >= 0 && nCell < CellCount() ? m_cells[nCell].button.data() : nullptr;
}

// Does not check nCell; callers pass an index already known to be in range.
void ChartView::Repaint(int nCell) const {
    QWidget* button = m_cells[nCell].button;
    // A hidden window is painted when it is shown; repaint() on it would do nothing anyway.
    if (button && button->isVisible()) button->repaint();
}

// Runs inside the button's paint event, which is when Qt allows a QPainter on a widget.
bool ChartView::Paint(const QWidget* button) const {
    const Cell* cell = nullptr;
    for (const Cell& c : m_cells)
        if (c.button == button) cell = &c;
    if (!cell) return false;
    const bool romaji = m_bRomaji && !m_bRomajiHidden && !cell->romaji.empty();
    if (cell->mark == CellMark::None && !romaji && !cell->tint.isValid()) return false;

    auto* w = const_cast<QWidget*>(button);
    QPainter p(w);
    const CellColors colors = ColorsOf(cell->mark, cell->tint, *w);
    const QRect r = w->rect();
    p.fillRect(r, colors.face);
    p.setPen(w->palette().color(QPalette::Dark));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the -1.
    p.drawRect(r.adjusted(0, 0, -1, -1));

    const auto* b = qobject_cast<const QAbstractButton*>(w);
    const QString label = b ? b->text() : QString();
    p.setPen(colors.text);
    if (!romaji) {
        p.drawText(r, Qt::AlignCenter, label);
    } else {
        // The romaji on the bottom line in the window's font at its own size, inside the focus
        // frame; the kana centred in the space above it.
        const int romajiHeight = QFontMetrics(w->font()).height();
        const QRect inside = r.adjusted(2, 2, -2, -2);
        // In a button 40 high, inside runs from 2 to 37; with a romaji height of 15 the split is
        // max(14, 23) = 23. A taller font cannot push the split above a third of the way down, so
        // the kana keeps some room.
        const int split =
            std::max(inside.top() + inside.height() / 3, inside.bottom() + 1 - romajiHeight);
        p.drawText(QRect(inside.left(), inside.top(), inside.width(), split - inside.top()),
                   Qt::AlignCenter, label);
        p.drawText(QRect(inside.left(), split, inside.width(), inside.bottom() + 1 - split),
                   Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(cell->romaji));
    }
    if (const QString symbol = CellMarkSymbol(cell->mark); !symbol.isEmpty()) {
        // In the top left corner, in the desktop's font (which has the sign), half the kana's
        // size.
        QFont sign = QApplication::font();
        sign.setBold(true);
        // A height of 40 gives 16 pixels; a height of 20 would give 8 and is raised to 9.
        sign.setPixelSize(std::max(9, r.height() * 2 / 5));
        p.setFont(sign);
        p.drawText(r.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, symbol);
    }
    // Comes last so that nothing covers it; the button's own focus frame is not drawn once this
    // method takes over.
    if (w->hasFocus()) DrawEdgeFocusFrame(p, r, colors.text);
    return true;
}
