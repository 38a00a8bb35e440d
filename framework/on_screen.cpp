#include "framework/on_screen.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

std::optional<QPoint> BesidePosition(const QRect& owner, const QSize& size, const QRect& area,
                                     int nGap) {
    if (owner.right() + nGap + size.width() <= area.right())
        return QPoint(owner.right() + nGap, owner.top());
    if (owner.left() - nGap - size.width() >= area.left())
        return QPoint(owner.left() - nGap - size.width(), owner.top());
    return std::nullopt;
}

QPoint OnScreenPosition(const QRect& frame, const QRect& area) {
    QPoint at = frame.topLeft();
    at.rx() -= std::max(0, frame.right() - area.right());
    at.ry() -= std::max(0, frame.bottom() - area.bottom());
    return QPoint(std::max(at.x(), area.left()), std::max(at.y(), area.top()));
}

void KeepOnScreen(QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) return;
    const QRect frame = window->frameGeometry();
    const QPoint at = OnScreenPosition(frame, screen->availableGeometry());
    // A window's position is its frame's.
    if (at != frame.topLeft()) window->move(at);
}
