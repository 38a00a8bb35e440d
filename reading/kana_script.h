#pragma once
// The two kana scripts character by character (Unicode code points): hiragana turned into
// katakana, for the chart's katakana view, and the code points of CP932's kana rows, for what
// needs a CP932 kana as a character.

#include <string>
#include <string_view>

#include "platform/win_types.h"

// The katakana of a hiragana letter (ぁ to ゖ, and the iteration marks ゝ ゞ), one code point on;
// every other character, katakana included, is returned as it is.
char32_t HiraganaToKatakana(char32_t c);
std::u32string HiraganaToKatakana(std::u32string_view text);

// The code point of a full-width kana in CP932 (first byte in the high byte): hiragana 0x829F
// to 0x82F1 (ぁ to ん), katakana 0x8340 to 0x8396 (ァ to ヶ, 0x837F is no character). 0 for any
// other code.
char32_t Cp932KanaCodePoint(WORD code);
