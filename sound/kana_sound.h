#pragma once
// The sound bank: 49 clips built into the program as resources "IDR_WAVE01" to "IDR_WAVE49"
// of type "WAVE". Clip k (0 to 48) is "IDR_WAVE%02d" with k + 1.

#include "platform/win_types.h"

inline constexpr int KANA_CLIP_COUNT = 49;

// Plays clip k to its end, from the resource where it lies; returns the playback's result.
// For a k with no clip nothing is heard (any sound still playing is stopped).
BOOL PlayKanaSound(int k);

// Writes the resource name of clip k ("IDR_WAVE%02d", k + 1) into buf of bufSize bytes.
void FormatClipName(char* buf, std::size_t bufSize, int k);
