#pragma once
// The chart of the natural-voicing clips (template IDD_NATURAL_CHART): a button per clip in the
// chart's style, columns from right to left, on two pages. The first holds the voiced and
// half-voiced kana (が to ぽ, one column per consonant) and under them the combined sounds (きゃ
// to ぴょ); the second the katakana loanword pairs with ヴ. A push-like switch turns the page.

#include <span>

#include "framework/dialog_template.h"

#define IDD_NATURAL_CHART 103
#define IDC_NATURAL_PAGE 1199
#define IDC_NATURAL_FIRST 1200  // the button of clip k is IDC_NATURAL_FIRST + k - 49

struct NaturalChartCell {
    int clip;           // the natural clip it plays (reading/natural_clips.h)
    int page;           // 0: voiced and combined kana, 1: loanword pairs
    const char* label;  // UTF-8: the kana the clip voices
    short x, y;         // dialog units
};

inline constexpr int NATURAL_CHART_CELLS = 86;
extern const NaturalChartCell g_naturalChartCells[NATURAL_CHART_CELLS];

constexpr UINT NaturalButtonId(int clip) {
    return IDC_NATURAL_FIRST + static_cast<UINT>(clip - 49);
}

// The template's controls: the cells' buttons in order, then the page switch.
std::span<const DialogItem> NaturalChartItems();
