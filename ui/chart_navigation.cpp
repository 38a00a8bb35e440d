#include "ui/chart_navigation.h"

#include <cstdlib>
#include <limits>

namespace {

// How far b lies from a along key's direction (positive: that way), in twice the pixels so
// that centres stay whole; and whether b overlaps a across it.
struct Offset {
    int along;
    bool overlaps;
};

Offset OffsetOf(const QRect& a, const QRect& b, ArrowKey key) {
    const int dx = (b.left() + b.right()) - (a.left() + a.right());
    const int dy = (b.top() + b.bottom()) - (a.top() + a.bottom());
    const bool sameRow = b.top() <= a.bottom() && a.top() <= b.bottom();
    const bool sameColumn = b.left() <= a.right() && a.left() <= b.right();
    switch (key) {
        case ArrowKey::Left:
            return {-dx, sameRow};
        case ArrowKey::Right:
            return {dx, sameRow};
        case ArrowKey::Up:
            return {-dy, sameColumn};
        case ArrowKey::Down:
            break;
    }
    return {dy, sameColumn};
}

}  // namespace

int NeighbourCell(std::span<const QRect> cells, int nFrom, ArrowKey key) {
    if (nFrom < 0 || nFrom >= static_cast<int>(cells.size()) || cells[nFrom].isEmpty()) return -1;
    int best = -1;
    int bestAlong = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (i == nFrom || cells[i].isEmpty()) continue;
        const Offset o = OffsetOf(cells[nFrom], cells[i], key);
        if (!o.overlaps || o.along <= 0 || o.along >= bestAlong) continue;
        best = i;
        bestAlong = o.along;
    }
    return best;
}
