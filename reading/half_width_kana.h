#pragma once
// Half-width katakana (the one-byte CP932 characters 0xA1 to 0xDF) and the full-width kana
// they stand for.

#include "platform/win_types.h"

inline constexpr BYTE HALF_WIDTH_VOICED_MARK = 0xDE;       // ﾞ
inline constexpr BYTE HALF_WIDTH_SEMI_VOICED_MARK = 0xDF;  // ﾟ

inline bool IsHalfWidthKatakana(BYTE b) { return b >= 0xA1 && b <= 0xDF; }

// The CP932 code (first byte in the high byte) of the full-width katakana that the half-width
// byte b stands for, or 0 where b is not a half-width kana (punctuation, ｰ, ﾞ, ﾟ, any other
// byte).
WORD HalfWidthKanaCode(BYTE b);
