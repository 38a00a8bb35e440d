#include "ui/box_mark.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>

// A transparent child laid over the whole box that paints the band; clicks and keys go through
// to the box.
class BoxMark::Overlay : public QWidget {
public:
    Overlay(QLineEdit* box, const BoxMark& mark) : QWidget(box), m_mark(mark) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(box->rect());
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget*>(parent())->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        const QRect area = m_mark.Area();
        if (area.isEmpty()) return;
        QPainter p(this);
        QColor band = palette().color(QPalette::Highlight);
        // See-through, so that the marked characters stay as legible as the rest; a full-colour
        // line under them says where the mark ends.
        QColor fill = band;
        fill.setAlpha(80);
        p.fillRect(area, fill);
        p.fillRect(QRect(area.left(), area.bottom() - 1, area.width(), 2), band);
    }

private:
    const BoxMark& m_mark;
};

BoxMark::BoxMark() = default;

BoxMark::~BoxMark() { delete m_overlay.data(); }

void BoxMark::Attach(QLineEdit* box) {
    delete m_overlay.data();
    m_range.reset();
    m_box = box;
    if (!box) return;
    auto* overlay = new Overlay(box, *this);
    m_overlay = overlay;
    // The box scrolls its text with its cursor: the band follows.
    QObject::connect(box, &QLineEdit::cursorPositionChanged, overlay,
                     [overlay] { overlay->update(); });
    overlay->show();
    overlay->raise();
}

void BoxMark::Set(std::optional<BoxRange> range) {
    if (range == m_range) return;
    const QRect before = Area();
    m_range = range;
    // Only where the band was and is: the box under it paints that much again, not all of a
    // long text.
    if (m_overlay && m_overlay->isVisible()) m_overlay->repaint(QRegion(before) | Area());
}

const QTextLayout* BoxMark::Layout() const {
    const QString text = m_box->displayText();
    if (!m_layout || text != m_layoutText || m_box->font() != m_layoutFont) {
        m_layoutText = text;
        m_layoutFont = m_box->font();
        m_layout = std::make_unique<QTextLayout>(text, m_layoutFont);
        m_layout->beginLayout();
        m_layout->createLine();
        m_layout->endLayout();
    }
    return m_layout.get();
}

QRect BoxMark::Area() const {
    if (!m_range || !m_box || m_range->from >= m_range->to) return {};
    if (m_range->to > m_box->displayText().size()) return {};
    // The box lays its text out on one line in its font; the place of its cursor, which it
    // reports, fixes where that line starts in the box (its margins and how far it has scrolled).
    const QTextLine line = Layout()->lineAt(0);
    if (!line.isValid()) return {};
    const QRect cursor = m_box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const double origin = cursor.center().x() - line.cursorToX(m_box->cursorPosition());
    const int left = qRound(origin + line.cursorToX(m_range->from));
    const int right = qRound(origin + line.cursorToX(m_range->to));
    const QRect band(QPoint(std::min(left, right), cursor.top()),
                     QPoint(std::max(left, right) - 1, cursor.bottom()));
    return band.intersected(m_box->rect());
}
