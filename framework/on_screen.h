#pragma once
// Windows kept on the screen: where a window goes beside another, and where one that has grown
// past the screen's edge goes back onto it. Rectangles are frames (the window with its title bar
// and border) in screen coordinates; area is the screen's available geometry.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// The top-left corner of a window of size beside owner, top edges level: on owner's right where
// area has room for it there, else on its left; nothing where neither side has room.
std::optional<QPoint> BesidePosition(const QRect& owner, const QSize& size, const QRect& area,
                                     int nGap = 8);

// The top-left corner that puts frame on area, moved as little as it must: where frame is wider
// (or taller) than area, at area's left (top) edge.
QPoint OnScreenPosition(const QRect& frame, const QRect& area);

// Moves window (a top-level widget) to OnScreenPosition on its screen's available geometry.
void KeepOnScreen(QWidget* window);
