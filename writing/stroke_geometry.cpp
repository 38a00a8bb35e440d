/*
 * Measures, rescales and resamples strokes, leaving the input untouched and returning new values.
 * FitToBox takes its scale and centre from BoundsOf, over all strokes together, so their relative
 * placement survives. Resample handles one stroke by arc length, independently of the other two.
 */
#include "writing/stroke_geometry.h"

#include <algorithm>
#include <cmath>

StrokeBounds BoundsOf(const Strokes& strokes) {
    StrokeBounds b;
    // Without this flag the zero default would count as a point, so strokes spanning 40 to 60
    // would get left = 0.
    bool first = true;
    for (const Stroke& stroke : strokes)
        for (const StrokePoint& p : stroke) {
            if (first) {
                b = {p.x, p.y, p.x, p.y};
                first = false;
            }
            b.left = std::min(b.left, p.x);
            b.top = std::min(b.top, p.y);
            b.right = std::max(b.right, p.x);
            b.bottom = std::max(b.bottom, p.y);
        }
    return b;
}

Strokes FitToBox(const Strokes& strokes, double size, double margin) {
    const StrokeBounds b = BoundsOf(strokes);
    const double extent = std::max(b.Width(), b.Height());
    // Size 100, margin 10 and bounds 20 by 40 give 80 / 40 = 2.
    const double scale = extent > 0 ? (size - 2 * margin) / extent : 1.0;
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    Strokes out = strokes;
    for (Stroke& stroke : out)
        for (StrokePoint& p : stroke)
            p = {size / 2 + (p.x - cx) * scale, size / 2 + (p.y - cy) * scale};
    return out;
}

Stroke Resample(const Stroke& stroke, int count) {
    if (stroke.empty()) return {};
    std::vector<double> along(stroke.size(), 0.0);
    for (std::size_t i = 1; i < stroke.size(); ++i)
        along[i] =
            along[i - 1] + std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y);
    const double length = along.back();
    if (length <= 0) return Stroke(static_cast<std::size_t>(count), stroke.front());
    Stroke out;
    // Only moves forward, since at grows with k.
    std::size_t seg = 1;
    for (int k = 0; k < count; ++k) {
        const double at = length * k / (count - 1);
        while (seg + 1 < stroke.size() && along[seg] < at) ++seg;
        const double span = along[seg] - along[seg - 1];
        // Repeated points make span 0; t then stays 0 instead of dividing by it.
        const double t = span > 0 ? std::clamp((at - along[seg - 1]) / span, 0.0, 1.0) : 0.0;
        out.push_back({stroke[seg - 1].x + t * (stroke[seg].x - stroke[seg - 1].x),
                       stroke[seg - 1].y + t * (stroke[seg].y - stroke[seg - 1].y)});
    }
    return out;
}
