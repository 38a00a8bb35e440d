#pragma once
// Moving between a chart's cells with the arrow keys: from a cell, the nearest cell shown in the
// key's direction whose extent overlaps it across that direction (the same row for Left and
// Right, the same column for Up and Down, as the cells lie on the screen). At the chart's edge
// the focus stays where it is. Without widgets: cells are their rectangles.

#include <QRect>
#include <span>

enum class ArrowKey { Left, Right, Up, Down };

// The cell that key moves to from cell nFrom among cells (empty rectangles for cells not
// shown), or -1 when there is none that way (or nFrom is no shown cell).
int NeighbourCell(std::span<const QRect> cells, int nFrom, ArrowKey key);
