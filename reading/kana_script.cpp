#include "reading/kana_script.h"

namespace {

// Unicode keeps the hiragana and katakana letters in the same order, 0x60 apart.
constexpr char32_t kScriptOffset = 0x60;

}  // namespace

char32_t HiraganaToKatakana(char32_t c) {
    if ((c >= U'ぁ' && c <= U'ゖ') || c == U'ゝ' || c == U'ゞ') return c + kScriptOffset;
    return c;
}

std::u32string HiraganaToKatakana(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& c : out) c = HiraganaToKatakana(c);
    return out;
}

char32_t Cp932KanaCodePoint(WORD code) {
    // JIS rows 4 and 5 hold the kana in Unicode's order; CP932 skips the trail byte 0x7F.
    if (code >= 0x829F && code <= 0x82F1) return U'ぁ' + (code - 0x829F);
    if (code >= 0x8340 && code <= 0x837E) return U'ァ' + (code - 0x8340);
    if (code >= 0x8380 && code <= 0x8396) return U'ァ' + (code - 0x8340 - 1);
    return 0;
}
