#include "ui/stroke_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

QPointF Scaled(const StrokePoint& p, double scale) { return {p.x * scale, p.y * scale}; }

// The part of stroke from its start to fraction of its length.
QPainterPath PartOf(const Stroke& stroke, double scale, double fraction) {
    QPainterPath path;
    if (stroke.empty()) return path;
    double length = 0;
    for (std::size_t i = 1; i < stroke.size(); ++i)
        length += std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y);
    double left = length * std::clamp(fraction, 0.0, 1.0);
    path.moveTo(Scaled(stroke.front(), scale));
    for (std::size_t i = 1; i < stroke.size() && left > 0; ++i) {
        const double seg = std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y);
        if (seg <= left) {
            path.lineTo(Scaled(stroke[i], scale));
        } else {
            const double t = left / seg;
            path.lineTo(Scaled({stroke[i - 1].x + t * (stroke[i].x - stroke[i - 1].x),
                                stroke[i - 1].y + t * (stroke[i].y - stroke[i - 1].y)},
                               scale));
        }
        left -= seg;
    }
    return path;
}

}  // namespace

void PaintStrokes(QPainter& painter, const Strokes& strokes, int nSide, int nWhole, double fraction,
                  bool bNumbers) {
    const double scale = nSide / kStrokeBox;
    const QColor colour = painter.pen().color();
    QPen pen(colour, std::max(2.0, 4.0 * scale), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QFont font = painter.font();
    font.setPixelSize(std::max(9, static_cast<int>(9 * scale)));
    painter.setFont(font);
    const int count =
        std::min<int>(static_cast<int>(strokes.size()), nWhole + (fraction > 0 ? 1 : 0));
    for (int i = 0; i < count; ++i) {
        const Stroke& stroke = strokes[static_cast<std::size_t>(i)];
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(PartOf(stroke, scale, i < nWhole ? 1.0 : fraction));
        if (!bNumbers) continue;
        // The number in a small disc just before the stroke's start, against its direction.
        const QPointF start = Scaled(stroke.front(), scale);
        const QPointF next = Scaled(stroke[std::min<std::size_t>(3, stroke.size() - 1)], scale);
        QPointF away = start - next;
        const double len = std::hypot(away.x(), away.y());
        away = len > 0 ? away / len : QPointF(-1, -1);
        const double r = font.pixelSize() * 0.75;
        const QPointF centre = start + away * (r + pen.widthF());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(colour.red(), colour.green(), colour.blue(), 40));
        painter.drawEllipse(centre, r, r);
        painter.setPen(colour);
        painter.drawText(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter,
                         QString::number(i + 1));
    }
}

StrokeView::StrokeView(QWidget* parent) : QWidget(parent) {
    m_timer.setInterval(kTick);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StrokeView::SetStrokes(Strokes strokes) {
    m_strokes = std::move(strokes);
    Replay();
}

void StrokeView::Replay() {
    m_nElapsed = 0;
    m_nStopAt = m_bStep ? 0 : static_cast<int>(m_strokes.size()) * m_nStrokeMs;
    if (m_nStopAt > 0)
        m_timer.start();
    else
        m_timer.stop();
    update();
}

void StrokeView::SetStepMode(bool bOn) {
    m_bStep = bOn;
    Replay();
}

bool StrokeView::NextStroke() {
    const int next = DrawnStrokes() + (m_timer.isActive() ? 1 : 0);
    if (next >= static_cast<int>(m_strokes.size())) return false;
    // A stroke still being drawn is finished first.
    m_nElapsed = std::max(m_nElapsed, m_timer.isActive() ? next * m_nStrokeMs : m_nElapsed);
    m_nStopAt = (next + 1) * m_nStrokeMs;
    m_timer.start();
    update();
    return true;
}

int StrokeView::DrawnStrokes() const {
    return std::min(m_nElapsed / m_nStrokeMs, static_cast<int>(m_strokes.size()));
}

void StrokeView::SetSide(int nPixels) {
    m_nSide = nPixels;
    setFixedSize(sizeHint());
    update();
}

QSize StrokeView::sizeHint() const { return {m_nSide, m_nSide}; }

void StrokeView::Tick() {
    m_nElapsed = std::min(m_nElapsed + kTick, m_nStopAt);
    if (m_nElapsed >= m_nStopAt) m_timer.stop();
    update();
}

void StrokeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    // The box's guide: a dashed cross through the middle.
    painter.setPen(QPen(QColor(200, 200, 200), 1, Qt::DashLine));
    painter.drawLine(m_nSide / 2, 0, m_nSide / 2, m_nSide);
    painter.drawLine(0, m_nSide / 2, m_nSide, m_nSide / 2);
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    painter.drawRect(0, 0, m_nSide - 1, m_nSide - 1);
    painter.setPen(QColor(215, 215, 215));
    PaintStrokes(painter, m_strokes, m_nSide, static_cast<int>(m_strokes.size()), 0, false);
    painter.setPen(QColor(30, 30, 30));
    const int whole = DrawnStrokes();
    PaintStrokes(painter, m_strokes, m_nSide, whole,
                 static_cast<double>(m_nElapsed % m_nStrokeMs) / m_nStrokeMs, true);
}
