#pragma once
// The natural-voicing clips: recordings of the kana the chart's 47 recordings do not voice as
// written. Clip index k (49 and up) is the resource "IDR_WAVE%02d" with k + 1, of type "WAVE",
// played by PlayKanaSound(k) as the chart clips are.
//
//   49         a silent mora, for small tsu (っ ッ ｯ)
//   50 to 74   が ぎ ぐ げ ご, ざ to ぞ, だ to ど, ば to ぼ, ぱ to ぽ (ぢ and づ repeat じ and ず)
//   75         ゔ (as this voice says it: it repeats ぶ)
//   76 to 108  the combined sounds きゃ to ぴょ, i-column kana with small ゃ ゅ ょ (ぢゃ ぢゅ ぢょ
//              are voiced by じゃ じゅ じょ)
//   109 to 135 katakana loanword pairs: ファ フィ フェ フォ, ティ ディ トゥ ドゥ, ウィ ウェ ウォ,
//              シェ ジェ チェ, ツァ ツェ ツォ, ヴァ ヴィ ヴェ ヴォ (repeating ば び べ ぼ),
//              ツィ テュ デュ イェ スィ ズィ

#include "platform/win_types.h"

inline constexpr int NATURAL_CLIP_FIRST = 49;
inline constexpr int SOUND_PAUSE = 49;
inline constexpr int NATURAL_CLIP_END = 136;  // one past the last natural clip
inline constexpr int NATURAL_CLIP_COUNT = NATURAL_CLIP_END - NATURAL_CLIP_FIRST;

struct NATURAL_CLIP {
    int clip;     // NATURAL_CLIP_FIRST + its place in g_naturalClips
    LPCSTR kana;  // what it voices, CP932: hiragana, or katakana where the sound is written so
    int vowel;  // the clip (0 to 4, あ to お) of its vowel, which a following ー holds; -1: none
    int copyOf;  // the clip whose recording it repeats, or -1 for a recording of its own
};
extern const NATURAL_CLIP g_naturalClips[NATURAL_CLIP_COUNT];

// The natural clip that voices the kana code first (a CP932 double-byte code, first byte in the
// high byte) together with the small kana code second, or first alone when second is 0; hiragana
// and katakana alike. -1 when there is no such clip.
int FindNaturalSound(WORD first, WORD second);
