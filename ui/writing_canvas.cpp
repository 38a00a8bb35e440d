#include "ui/writing_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QTouchEvent>
#include <algorithm>

#include "ui/stroke_view.h"

WritingCanvas::WritingCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::CrossCursor);
}

Strokes WritingCanvas::Written() const {
    Strokes out;
    const double scale = kStrokeBox / m_nSide;
    for (const auto& stroke : m_strokes) {
        Stroke& line = out.emplace_back();
        for (const QPointF& p : stroke) line.push_back({p.x() * scale, p.y() * scale});
    }
    return out;
}

void WritingCanvas::Undo() {
    if (!m_strokes.empty()) m_strokes.pop_back();
    m_bWriting = false;
    m_reference.clear();
    update();
    if (m_changed) m_changed();
}

void WritingCanvas::Clear() {
    m_strokes.clear();
    m_bWriting = false;
    m_reference.clear();
    update();
    if (m_changed) m_changed();
}

void WritingCanvas::ShowReference(Strokes reference) {
    m_reference = std::move(reference);
    update();
}

void WritingCanvas::SetSide(int nPixels) {
    // The writing keeps its place in the square.
    const double scale = static_cast<double>(nPixels) / m_nSide;
    for (auto& stroke : m_strokes)
        for (QPointF& p : stroke) p *= scale;
    m_nSide = nPixels;
    setFixedSize(sizeHint());
    update();
}

QSize WritingCanvas::sizeHint() const { return {m_nSide, m_nSide}; }

void WritingCanvas::Begin(QPointF p) {
    m_strokes.push_back({p});
    m_bWriting = true;
    m_reference.clear();
    update();
}

void WritingCanvas::Extend(QPointF p) {
    if (!m_bWriting) return;
    if (m_strokes.back().back() != p) m_strokes.back().push_back(p);
    update();
}

void WritingCanvas::End() {
    if (!m_bWriting) return;
    m_bWriting = false;
    update();
    if (m_changed) m_changed();
}

void WritingCanvas::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        Begin(e->position());
    else
        QWidget::mousePressEvent(e);
}
void WritingCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) Extend(e->position());
}
void WritingCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        Extend(e->position());
        End();
    } else {
        QWidget::mouseReleaseEvent(e);
    }
}

void WritingCanvas::tabletEvent(QTabletEvent* e) {
    switch (e->type()) {
        case QEvent::TabletPress:
            Begin(e->position());
            break;
        case QEvent::TabletMove:
            Extend(e->position());
            break;
        case QEvent::TabletRelease:
            End();
            break;
        default:
            break;
    }
    e->accept();
}

bool WritingCanvas::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(e);
            if (touch->points().isEmpty()) break;
            const QPointF p = touch->points().front().position();
            if (e->type() == QEvent::TouchBegin)
                Begin(p);
            else
                Extend(p);
            if (e->type() == QEvent::TouchEnd) End();
            e->accept();
            return true;
        }
        default:
            break;
    }
    return QWidget::event(e);
}

void WritingCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(255, 253, 245));
    painter.setPen(QPen(QColor(210, 200, 180), 1, Qt::DashLine));
    painter.drawLine(m_nSide / 2, 0, m_nSide / 2, m_nSide);
    painter.drawLine(0, m_nSide / 2, m_nSide, m_nSide / 2);
    painter.setPen(QPen(QColor(160, 150, 130), 1));
    painter.drawRect(0, 0, m_nSide - 1, m_nSide - 1);
    const double width = std::max(3.0, m_nSide / 45.0);
    painter.setPen(QPen(QColor(20, 20, 90), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto& stroke : m_strokes) {
        if (stroke.size() == 1)
            painter.drawPoint(stroke.front());
        else
            painter.drawPolyline(stroke.data(), static_cast<int>(stroke.size()));
    }
    if (!m_reference.empty()) {
        painter.setPen(QColor(200, 30, 30, 170));
        PaintStrokes(painter, m_reference, m_nSide, static_cast<int>(m_reference.size()), 0, true);
    }
}
