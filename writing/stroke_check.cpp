/*
 * Fits written and reference strokes to the same box, samples each at the same number of points
 * and finds the one-to-one pairing with the least total distance. CheckStrokes reads the fault
 * from that pairing and StrokeDistance its mean cost, so a change in Pair moves both. Pair indexes
 * both drawings by the reference's count, so its callers first turn away counts that differ, are
 * zero or exceed kMaxStrokes. StrokeDirection stands apart and looks only at a stroke's ends.
 */
#include "writing/stroke_check.h"

#include <algorithm>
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

// Both strokes must hold kSamples points, as Prepared leaves them; reversed sets a's first point
// against b's last.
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
    // With y growing downwards, a move of (10, 4) is LeftToRight as 4 < 5, and (10, 6) is
    // DownRight. An empty stroke or a dot fails both strict tests and ends as DownRight.
    if (std::abs(dy) < std::abs(dx) / 2)
        return dx >= 0 ? StrokeWay::LeftToRight : StrokeWay::RightToLeft;
    if (std::abs(dx) < std::abs(dy) / 2)
        return dy >= 0 ? StrokeWay::TopToBottom : StrokeWay::BottomToTop;
    if (dy >= 0) return dx >= 0 ? StrokeWay::DownRight : StrokeWay::DownLeft;
    return dx >= 0 ? StrokeWay::UpRight : StrokeWay::UpLeft;
}

namespace {

// The one-to-one pairing of written with reference strokes (as many of each, 1 to 16) whose
// distances add up to the least, and that total.
struct Pairing {
    std::vector<int> paired;
    std::vector<bool> reversed;
    double total = 0;
};

Pairing Pair(const Strokes& written, const Strokes& reference) {
    const int n = static_cast<int>(reference.size());
    const std::vector<Stroke> w = Prepared(written), r = Prepared(reference);
    std::vector<std::vector<double>> forward(n, std::vector<double>(n)), backward = forward;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            forward[i][j] = MeanDistance(w[i], r[j], false);
            backward[i][j] = MeanDistance(w[i], r[j], true);
        }
    auto cost = [&](int i, int j) {
        // With forward 6 and backward 3 the cost is 6, since 3 + 4 is more; with backward 1 it is
        // 5, and the stroke counts as reversed.
        return std::min(forward[i][j], backward[i][j] + kReverseMargin);
    };
    // best[mask]: the least total pairing written strokes 0 to popcount(mask) - 1 with the
    // reference strokes in mask; last[mask], the reference stroke paired last.
    const std::size_t full = (std::size_t{1} << n) - 1;
    std::vector<double> best(full + 1, std::numeric_limits<double>::infinity());
    std::vector<int> last(full + 1, -1);
    best[0] = 0;
    // Adding a bit makes a mask larger, so going upwards each best[mask] is final before it is
    // extended. The table doubles with each stroke, to 65536 entries at 16.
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
    Pairing p;
    p.total = best[full];
    p.paired.assign(static_cast<std::size_t>(n), -1);
    // Walks back from the full set, last written stroke first. If last[3] is 0 and last[2] is 1,
    // written stroke 1 took reference 0 and written stroke 0 took reference 1.
    for (std::size_t mask = full; mask; mask &= ~(std::size_t{1} << last[mask]))
        p.paired[static_cast<std::size_t>(__builtin_popcountll(mask) - 1)] = last[mask];
    p.reversed.assign(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        const int j = p.paired[static_cast<std::size_t>(i)];
        p.reversed[static_cast<std::size_t>(i)] = backward[i][j] + kReverseMargin < forward[i][j];
    }
    return p;
}

constexpr int kMaxStrokes = 16;

}  // namespace

double StrokeDistance(const Strokes& written, const Strokes& reference) {
    if (written.size() != reference.size() || written.empty() || written.size() > kMaxStrokes)
        return std::numeric_limits<double>::infinity();
    return Pair(written, reference).total / static_cast<double>(written.size());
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
    // No pairing is made here: fault stays None, and paired and reversed stay empty.
    if (n == 0 || n > kMaxStrokes) return check;
    Pairing p = Pair(written, reference);
    check.paired = std::move(p.paired);
    check.reversed = std::move(p.reversed);
    // At the first mismatch the earlier places hold their own strokes, so the one found is a later
    // stroke: paired {1, 0} gives stroke 1, before 0.
    for (int i = 0; i < n; ++i)
        if (check.paired[static_cast<std::size_t>(i)] != i) {
            check.fault = StrokeFault::Order;
            check.stroke = check.paired[static_cast<std::size_t>(i)];
            check.before = i;
            return check;
        }
    // Reached only when each written stroke is paired with its own number, so i names both.
    for (int i = 0; i < n; ++i)
        if (check.reversed[static_cast<std::size_t>(i)]) {
            check.fault = StrokeFault::Direction;
            check.stroke = i;
            return check;
        }
    return check;
}
