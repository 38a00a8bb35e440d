#pragma once
// The voice the kana clips are heard in. There is one choice for the whole program, made here:
// PlayKanaSound plays the chosen voice's clips wherever it is called from (the chart, the
// reader, the quiz, the chart of voiced and combined kana, any practice), and what depends on the
// voice (the reading's pace, the rate of a file written from the clips) asks here.
//
// Every voice holds the same 136 clips under the same names ("IDR_WAVE01" to "IDR_WAVE136"),
// recorded from one voice by tools/make-clips, under a resource type of its own:
//
//   normal        "WAVE"             8-bit unsigned mono, 11025 Hz (the default)
//   clear         "WAVE_CLEAR"       16-bit mono, 22050 Hz: the sound up to 11 kHz, the hiss of
//                                    し, ち and つ included
//   slow          "WAVE_SLOW"        as normal, spoken slower by the voice (same pitch), each
//                                    clip about kSlowVoiceStretch times as long
//   clear + slow  "WAVE_CLEAR_SLOW"  as clear, spoken slower
//
// The question sound (clip 48) is 16-bit at 22050 Hz in every voice.

#include "platform/win_types.h"

struct KanaVoice {
    bool clear = false;  // the full-bandwidth clips
    bool slow = false;   // the clips spoken slower
    friend bool operator==(const KanaVoice&, const KanaVoice&) = default;
};

// The sample rate of the clear voices' clips.
inline constexpr int kClearVoiceRate = 22050;

// How much longer a slow clip lasts than the same clip of the normal speed.
inline constexpr double kSlowVoiceStretch = 1.35;

// Chooses the voice of every clip played from now on. The default is the normal voice.
void SetKanaVoice(KanaVoice voice);
KanaVoice CurrentKanaVoice();

// The resource type that holds voice's clips.
LPCSTR KanaVoiceResourceType(KanaVoice voice);

// A reading's period between kana, nInterval ms at the normal speed, for voice: longer by
// kSlowVoiceStretch for a slow voice, so that the reading's timer slows with the clips.
UINT KanaVoiceInterval(UINT nInterval, KanaVoice voice);
