#include "writing/stroke_check.h"

#include <cmath>
#include <limits>

#include "writing/stroke_geometry.h"

namespace {

constexpr int kSamples = 16;
constexpr double kBox = 100.0;
// How much nearer (in box units, on average over a stroke's points) the reversed stroke must be
// before the stroke counts as written backwards: a stroke that is nearly a dot, or a circle, is
// about as near either way and is not judged.
constexpr double kReverseMargin = 4.0;

double MeanDistance(const Stroke& a, const Stroke& b, bool reversed) {
    double sum = 0;
    for (int i = 0; i < kSamples; ++i) {
        const StrokePoint& p = a[static_cast<std::size_t>(i)];
        const StrokePoint& q = b[static_cast<std::size_t>(reversed ? kSamples - 1 - i : i)];
        sum += std::hypot(p.x - q.x, p.y - q.y);
    }
    return sum / kSamples;
}

std::vector<Stroke> Prepared(const Strokes& strokes) {
    std::vector<Stroke> out;
    for (const Stroke& s : FitToBox(strokes, kBox, 0)) out.push_back(Resample(s, kSamples));
    return out;
}

}  // namespace

StrokeWay StrokeDirection(const Stroke& stroke) {
    const double dx = stroke.empty() ? 0 : stroke.back().x - stroke.front().x;
    const double dy = stroke.empty() ? 0 : stroke.back().y - stroke.front().y;
    if (std::abs(dx) >= std::abs(dy))
        return dx >= 0 ? StrokeWay::LeftToRight : StrokeWay::RightToLeft;
    return dy >= 0 ? StrokeWay::TopToBottom : StrokeWay::BottomToTop;
}

StrokeCheck CheckStrokes(const Strokes& written, const Strokes& reference) {
    StrokeCheck check;
    check.drawn = static_cast<int>(written.size());
    check.expected = static_cast<int>(reference.size());
    if (check.drawn < check.expected) {
        check.fault = StrokeFault::TooFew;
        return check;
    }
    if (check.drawn > check.expected) {
        check.fault = StrokeFault::TooMany;
        return check;
    }
    const int n = check.expected;
    if (n == 0 || n > 16) return check;
    const std::vector<Stroke> w = Prepared(written), r = Prepared(reference);
    // cost[i][j]: written stroke i against reference stroke j, the nearer of its two ways.
    std::vector<std::vector<double>> forward(n, std::vector<double>(n)), backward = forward;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            forward[i][j] = MeanDistance(w[i], r[j], false);
            backward[i][j] = MeanDistance(w[i], r[j], true);
        }
    auto cost = [&](int i, int j) {
        return std::min(forward[i][j], backward[i][j] + kReverseMargin);
    };
    // The least total over one-to-one pairings: best[mask] pairs written strokes 0 to
    // popcount(mask) - 1 with the reference strokes in mask.
    const std::size_t full = (std::size_t{1} << n) - 1;
    std::vector<double> best(full + 1, std::numeric_limits<double>::infinity());
    std::vector<int> last(full + 1, -1);
    best[0] = 0;
    for (std::size_t mask = 0; mask < full; ++mask) {
        if (!std::isfinite(best[mask])) continue;
        const int i = __builtin_popcountll(mask);
        for (int j = 0; j < n; ++j) {
            const std::size_t bit = std::size_t{1} << j;
            if (mask & bit) continue;
            const double total = best[mask] + cost(i, j);
            if (total < best[mask | bit]) {
                best[mask | bit] = total;
                last[mask | bit] = j;
            }
        }
    }
    check.paired.assign(static_cast<std::size_t>(n), -1);
    for (std::size_t mask = full; mask; mask &= ~(std::size_t{1} << last[mask]))
        check.paired[static_cast<std::size_t>(__builtin_popcountll(mask) - 1)] = last[mask];
    check.reversed.assign(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        const int j = check.paired[static_cast<std::size_t>(i)];
        check.reversed[static_cast<std::size_t>(i)] =
            backward[i][j] + kReverseMargin < forward[i][j];
    }
    for (int i = 0; i < n; ++i)
        if (check.paired[static_cast<std::size_t>(i)] != i) {
            check.fault = StrokeFault::Order;
            check.stroke = check.paired[static_cast<std::size_t>(i)];
            check.before = i;
            return check;
        }
    for (int i = 0; i < n; ++i)
        if (check.reversed[static_cast<std::size_t>(i)]) {
            check.fault = StrokeFault::Direction;
            check.stroke = i;
            return check;
        }
    return check;
}
