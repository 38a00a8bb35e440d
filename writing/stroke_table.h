#pragma once
// The stroke order of the kana, from KanjiVG's kana files (writing/kanjivg/, CC BY-SA 3.0),
// compiled in: for each character, its strokes in writing order, each a polyline from where the
// brush goes down to where it lifts, in KanjiVG's box of kStrokeBox by kStrokeBox units (x to
// the right, y down).
//
// The table holds hiragana ぁ to ゔ, katakana ァ to ヴ and the voicing marks ゛ ゜; a voiced kana
// has the marks as its last strokes (が: か's three, then two).

#include <span>
#include <vector>

inline constexpr double kStrokeBox = 109.0;

struct StrokePoint {
    double x = 0, y = 0;
};
using Stroke = std::vector<StrokePoint>;
using Strokes = std::vector<Stroke>;

// The strokes of character c in order; empty when the table lacks it.
Strokes KanaStrokes(char32_t c);
// How many strokes c has in the table (0 when it lacks it).
int KanaStrokeCount(char32_t c);
// Every character the table holds, in code point order.
std::span<const char32_t> StrokeTableChars();
