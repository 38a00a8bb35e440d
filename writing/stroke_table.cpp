/*
 * Looks characters up in the compiled-in table by following offsets: character index to stroke
 * range, stroke to point range, point to coordinate pair.
 */
#include "writing/stroke_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {
#include "stroke_table.inc"

// Where c lies in kStrokeChars, or kStrokeCharCount.
std::size_t IndexOf(char32_t c) {
    const char32_t* end = kStrokeChars + kStrokeCharCount;
    // Binary search needs kStrokeChars in ascending order.
    const char32_t* at = std::lower_bound(kStrokeChars, end, c);
    return at != end && *at == c ? static_cast<std::size_t>(at - kStrokeChars) : kStrokeCharCount;
}

}  // namespace

Strokes KanaStrokes(char32_t c) {
    const std::size_t i = IndexOf(c);
    if (i == kStrokeCharCount) return {};
    Strokes strokes;
    // Entry i + 1 ends character i, so even the last character needs an entry after it.
    for (std::size_t s = kStrokeFirst[i]; s < kStrokeFirst[i + 1]; ++s) {
        Stroke& line = strokes.emplace_back();
        // Coordinates are stored doubled, x before y: a stored 45 becomes 22.5.
        for (std::size_t p = kPointFirst[s]; p < kPointFirst[s + 1]; ++p)
            line.push_back({kPoints[2 * p] / 2.0, kPoints[2 * p + 1] / 2.0});
    }
    return strokes;
}

int KanaStrokeCount(char32_t c) {
    const std::size_t i = IndexOf(c);
    return i == kStrokeCharCount ? 0 : kStrokeFirst[i + 1] - kStrokeFirst[i];
}

std::span<const char32_t> StrokeTableChars() { return {kStrokeChars, kStrokeCharCount}; }
