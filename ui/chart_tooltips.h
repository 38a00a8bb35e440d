#pragma once
// What the chart windows' controls say about themselves, to the eye and to a screen reader:
// each kana button its romaji as tooltip and accessible description (あ "a", を "o (wo)"; its
// accessible name is the kana it shows), "？" the question sound, "♪" reading aloud and its
// key, "↓" writing the reading back into the box, the text box what it takes, the natural
// chart's page switch what it turns to. Names and texts other than the romaji are in the
// desktop's language.
//
// A cell's tooltip is placed clear of the chart: under its column, below the lowest cell shown
// (or above the chart when the screen has no room below), so that it hides no other cell.

class CWnd;
class ChartView;

// The main chart window's controls, and placement of its cells' tooltips.
void SetChartToolTips(CWnd& window, const ChartView& chart);
// The chart of natural-voicing sounds: each cell's romaji, the page switch.
void SetNaturalChartToolTips(CWnd& window, const ChartView& chart);
