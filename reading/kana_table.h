#pragma once
// The kana sound table: which recorded clip voices a kana character given in CP932.

#include "platform/win_types.h"

struct KANA_SOUND {
    LPCSTR code;  // the character in CP932: exactly two bytes, NUL-terminated
    int clip;     // clip index 0 to 47
};

inline constexpr int KANA_SOUND_COUNT = 169;
extern const KANA_SOUND g_kanaSounds[KANA_SOUND_COUNT];

// Scans the rows in stored order and returns the clip of the first row whose two code bytes
// equal (b1, b2), or -1 if no row matches.
int FindKanaSound(BYTE b1, BYTE b2);
