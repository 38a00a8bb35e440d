#pragma once
// The check of a written kana against its stroke order: the number of strokes, then each
// written stroke matched to a reference stroke by where it lies and which way it goes.
//
// Both are fitted to the same box first (writing/stroke_geometry.h, FitToBox), so that a kana
// written small or off centre is still compared shape for shape. Each stroke is compared at
// evenly spaced points along it, once as drawn and once reversed; the written strokes are paired
// with the reference strokes one to one so that the paired distances add up to the least. Then:
//
//   - a written stroke paired with a later reference stroke than its place: the order is wrong
//     ("stroke 2 was drawn before stroke 1": reference stroke `stroke` came before `before`);
//   - a written stroke nearer to its reference reversed than as drawn: its direction is wrong
//     (stroke `stroke` should go the way StrokeDirection of the reference says).
//
// The first fault found, in that order after the count, is the one reported.

#include <vector>

#include "writing/stroke_table.h"

enum class StrokeFault { None, TooFew, TooMany, Order, Direction };

// The way a stroke goes from its start to its end: across or up and down when one move is less
// than half the other, else on the slant.
enum class StrokeWay {
    LeftToRight,
    RightToLeft,
    TopToBottom,
    BottomToTop,
    DownLeft,
    DownRight,
    UpLeft,
    UpRight
};
StrokeWay StrokeDirection(const Stroke& stroke);

struct StrokeCheck {
    StrokeFault fault = StrokeFault::None;
    int drawn = 0;     // how many strokes were written
    int expected = 0;  // how many the kana has
    // Order: reference stroke `stroke` (0-based) was written in the place of `before`.
    // Direction: written stroke `stroke` goes against reference stroke `stroke`.
    int stroke = -1;
    int before = -1;
    // When the counts agree: the reference stroke paired with each written one, and whether it
    // was written reversed.
    std::vector<int> paired;
    std::vector<bool> reversed;
};

StrokeCheck CheckStrokes(const Strokes& written, const Strokes& reference);

// How far apart written and reference lie, stroke for stroke, in the pairing CheckStrokes makes:
// the mean over the strokes of their distance (in hundredths of the fitted box, a stroke written
// reversed counting as reversed plus a margin). Infinite when the counts differ or are 0.
double StrokeDistance(const Strokes& written, const Strokes& reference);
