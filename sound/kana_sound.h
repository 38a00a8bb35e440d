#pragma once
// The sound bank: clips built into the program as resources of type "WAVE"; clip k is
// "IDR_WAVE%02d" with k + 1. The chart's 49 are clips 0 to 48 ("IDR_WAVE01" to "IDR_WAVE49");
// the natural-voicing clips follow them (reading/natural_clips.h). Every voice
// (sound/kana_voice.h) has them all under these names; the default voice's type is "WAVE".

#include "platform/win_types.h"

inline constexpr int KANA_CLIP_COUNT = 49;  // the chart's clips

// Plays clip k of the chosen voice (CurrentKanaVoice) to its end, from the resource where it
// lies; returns the playback's result.
// For a k with no clip nothing is heard (any sound still playing is stopped).
BOOL PlayKanaSound(int k);

// Writes the resource name of clip k ("IDR_WAVE%02d", k + 1) into buf of bufSize bytes.
void FormatClipName(char* buf, std::size_t bufSize, int k);

// Opens the sound output ahead of the first clip, in the clips' format (OpenWaveOutputAhead), so
// that a first clip played once the output is open and the server's sink awake (a second or two
// after the call on an idle server) sounds as soon as the later ones.
void OpenKanaSoundOutputAhead();
