#pragma once
// Which cell of which chart shows a clip while it sounds: the plain data behind the charts'
// lighting, without widgets.
//
// The main chart has cell k for clip k (0 to 47) and "？" as cell 48. A natural-voicing clip has
// a cell of its own only in the chart of natural sounds; in the main chart it lights the cell of
// its base kana with a small accent beside it: が lights か with ゛, ぱ lights は with ゜, きゃ
// lights き with ゃ, ヴァ lights う with ゛ァ. The silent mora of っ lights no cell at all.

#include <string>

enum class ChartKind {
    Main,     // the window's chart of the 47 kana and "？"
    Natural,  // the chart of the natural-voicing sounds (res/natural_chart_rc.h)
};

struct ClipCell {
    int cell = -1;       // -1: the clip has no cell in that chart
    std::string accent;  // UTF-8, shown small on the cell beside its kana; empty: none
    bool operator==(const ClipCell&) const = default;
};

class ClipCells {
public:
    // The cell that shows nClip in a chart of kind (cell -1 for clips it does not show).
    static ClipCell Of(ChartKind kind, int nClip);
};
