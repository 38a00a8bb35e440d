#pragma once
// The chart window's tooltips: each kana button its romaji (あ "a", を "o (wo)"), "？" the
// question sound, "♪" reading aloud and its key, "↓" writing the reading back into the box, the
// text box what it takes. Texts other than the romaji are in the desktop's language.

class CWnd;

void SetChartToolTips(CWnd& window);
