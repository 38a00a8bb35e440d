#pragma once
// The window's zoom steps, in percent of the template's size: from 100 (the template) to 300.
// Zooming in or out moves one step; a value between steps is taken as the nearest one.

#include <span>

inline constexpr int kZoomDefault = 100;

// The steps, smallest first.
std::span<const int> ZoomSteps();

// The step nearest to nPercent (the smaller of two equally near; below the first step the
// first, above the last the last).
int NearestZoomStep(int nPercent);
// The step after (before) the one nearest to nPercent; the last (first) step stays.
int ZoomIn(int nPercent);
int ZoomOut(int nPercent);
