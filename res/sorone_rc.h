#pragma once
// The program's resource script: dialog templates 100 and 102, string 101 and the version.
// The icons and the clips are Qt resources compiled into the program beside it.

#include "framework/resources.h"

const ResourceScript& SoroneResources();

// The chart's kana in chart order (clip order), each one UTF-8 character: あ to ん, then "？".
extern const char* const g_chartLabels[49];

// The control id of chart button k (0 to 48): 1002 for あ, 1055 + k for the others.
constexpr UINT ChartButtonId(int k) { return k == 0 ? 1002u : 1055u + static_cast<UINT>(k); }
