/*
 * Makes a randomly distorted copy of a kana: one turn, slant, scale and offset for the whole, then
 * a wave and, if asked for, an uneven pace and jitter for each stroke. The random values come from
 * the caller's engine, so the order of the draws is part of the result: adding or moving one
 * changes what follows, later calls with that engine included.
 */
#include "writing/stroke_distortion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "writing/stroke_geometry.h"

Strokes Distort(const Strokes& strokes, const StrokeDistortion& how, std::mt19937& random) {
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const double angle = uniform(-how.rotation, how.rotation);
    const double slant = uniform(-how.slant, how.slant);
    const double sx = uniform(how.scaleMin, how.scaleMax), sy = uniform(how.scaleMin, how.scaleMax);
    const double ox = uniform(-how.offset, how.offset), oy = uniform(-how.offset, how.offset);
    const double c = std::cos(angle), s = std::sin(angle), mid = kStrokeBox / 2;
    // A normal distribution needs a deviation above 0; the 1.0 only fills in when jitter is off
    // and noise goes unused.
    std::normal_distribution<double> noise(0.0, how.jitter > 0 ? how.jitter : 1.0);
    Strokes out;
    for (const Stroke& stroke : strokes) {
        Stroke line = stroke;
        if (how.unevenPace) {
            // Dense where the pen is slow, sparse where it is fast: resample at a pace that
            // speeds up and slows down once along the stroke.
            const Stroke even = Resample(stroke, 64);
            // At least 24 points, so count - 1 below is never 0.
            const int count = 24 + static_cast<int>(uniform(0, 40));
            const double phase = uniform(0, 2 * std::numbers::pi);
            line.clear();
            for (int k = 0; k < count; ++k) {
                double t = static_cast<double>(k) / (count - 1);
                // The second sine is 0 at both ends, so the stroke keeps its start and end while
                // the pace between them shifts; the clamp keeps the index within even's 64 points.
                t = std::clamp(t + 0.08 * std::sin(2 * std::numbers::pi * t + phase) *
                                       std::sin(std::numbers::pi * t),
                               0.0, 1.0);
                line.push_back(even[static_cast<std::size_t>(std::lround(t * 63))]);
            }
        }
        const double wave = uniform(-how.wobble, how.wobble),
                     wavePhase = uniform(0, 2 * std::numbers::pi);
        for (std::size_t i = 0; i < line.size(); ++i) {
            StrokePoint& p = line[i];
            const double t = line.size() > 1 ? static_cast<double>(i) / (line.size() - 1) : 0;
            // Taken from the box's middle, so that slant, turn and scaling work about the centre;
            // the offset is added after them.
            double x = p.x - mid + slant * (p.y - mid), y = p.y - mid;
            const double rx = c * x - s * y, ry = s * x + c * y;
            x = mid + rx * sx + ox + wave * std::sin(std::numbers::pi * t + wavePhase);
            y = mid + ry * sy + oy + wave * std::cos(std::numbers::pi * t + wavePhase);
            if (how.jitter > 0) {
                x += noise(random);
                y += noise(random);
            }
            p = {x, y};
        }
        out.push_back(std::move(line));
    }
    return out;
}
