#pragma once
// Plain geometry over strokes, shared by the check, the augmentation and the recogniser's input.

#include "writing/stroke_table.h"

struct StrokeBounds {
    double left = 0, top = 0, right = 0, bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// The smallest box holding every point of strokes (all zero when there are none).
StrokeBounds BoundsOf(const Strokes& strokes);

// strokes moved and scaled alike in x and y so that their bounds are centred in the square
// box of side size with margin on each side, their longer side filling what is left. A single
// point (no extent) lands at the centre.
Strokes FitToBox(const Strokes& strokes, double size, double margin);

// stroke as count points evenly spaced along its length, its ends kept (count >= 2). A stroke
// of one point, or of no length, gives count copies of its first point.
Stroke Resample(const Stroke& stroke, int count);
