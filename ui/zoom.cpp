#include "ui/zoom.h"

#include <algorithm>
#include <iterator>

namespace {

// Quarter steps up to double size, then half steps: the kana grow evenly to the eye.
constexpr int kSteps[] = {100, 125, 150, 175, 200, 250, 300};

std::size_t NearestIndex(int nPercent) {
    // The distances in 64 bits: a stored zoom may be any int, and INT_MIN less a step overflows.
    const auto distance = [nPercent](int step) {
        const long long d = static_cast<long long>(step) - nPercent;
        return d < 0 ? -d : d;
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < std::size(kSteps); ++i)
        if (distance(kSteps[i]) < distance(kSteps[best])) best = i;
    return best;
}

}  // namespace

std::span<const int> ZoomSteps() { return kSteps; }

int NearestZoomStep(int nPercent) { return kSteps[NearestIndex(nPercent)]; }

int ZoomIn(int nPercent) {
    return kSteps[std::min(NearestIndex(nPercent) + 1, std::size(kSteps) - 1)];
}

int ZoomOut(int nPercent) {
    const std::size_t i = NearestIndex(nPercent);
    return kSteps[i == 0 ? 0 : i - 1];
}
