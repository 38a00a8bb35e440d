/*
 * Builds the list of spellings that answer a kana and looks the typed text up in it. The kana is
 * folded to hiragana, so one table serves both scripts, and the typed text is folded to lower-case
 * ASCII letters. Both sides must be in that form, because the final comparison is exact.
 */
#include "study/romaji_answer.h"

#include <algorithm>

#include "conversion/kana_text.h"
#include "reading/romaji.h"

namespace {

// Spellings beside Hepburn of single kana (hiragana).
struct Alternative {
    char32_t kana;
    std::string_view spellings[2];
};
constexpr Alternative kAlternatives[] = {
    {U'し', {"si"}},       {U'ち', {"ti"}}, {U'つ', {"tu"}}, {U'ふ', {"hu"}}, {U'じ', {"zi"}},
    {U'ぢ', {"di", "zi"}}, {U'づ', {"du"}}, {U'を', {"wo"}}, {U'ん', {"nn"}},
};

// The two blocks lie 0x60 apart: カ (U+30AB) becomes か (U+304B). Other characters pass through
// unchanged.
char32_t ToHiragana(char32_t c) { return c >= U'ァ' && c <= U'ヶ' ? c - 0x60 : c; }

bool IsSmallY(char32_t h) { return h == U'ゃ' || h == U'ゅ' || h == U'ょ'; }

void AddOnce(std::vector<std::string>& out, std::string spelling) {
    // Table rows with one spelling leave the second slot empty; dropping it here means a blank
    // answer can never match.
    if (!spelling.empty() && std::find(out.begin(), out.end(), spelling) == out.end())
        out.push_back(std::move(spelling));
}

std::vector<std::string> SingleSpellings(char32_t h) {
    std::vector<std::string> out;
    AddOnce(out, KanaRomaji(std::u32string(1, h)));
    for (const Alternative& a : kAlternatives)
        if (a.kana == h)
            for (std::string_view s : a.spellings) AddOnce(out, std::string(s));
    return out;
}

}  // namespace

std::vector<std::string> AcceptedRomaji(std::u32string_view kana) {
    if (kana.empty() || kana.size() > 2) return {};
    const char32_t first = ToHiragana(kana[0]);
    if (first < U'ぁ' || first > U'ゖ') return {};
    if (kana.size() == 1) return SingleSpellings(first);
    const char32_t small = ToHiragana(kana[1]);
    // Only a kana of the i column takes a small ゃ ゅ ょ.
    if (!IsSmallY(small) || !KanaRomaji(std::u32string(1, first)).ends_with('i')) return {};
    std::vector<std::string> out;
    AddOnce(out, KanaRomaji(std::u32string{first, small}));
    const char vowel = KanaRomaji(std::u32string(1, small)).back();  // ゃ "ya": a
    for (const std::string& s : SingleSpellings(first)) {
        // A lone "i" has no consonant to build on; its stem would be empty and yield a bare "ya".
        if (s.size() < 2 || s.back() != 'i') continue;
        const std::string stem = s.substr(0, s.size() - 1);
        // For ちゃ, "chi" gives "chya" and then "cya", and "ti" gives "tya". For きゃ, "kya" is
        // already listed and AddOnce drops it.
        AddOnce(out, stem + 'y' + vowel);  // sya, shya, tya, chya, zya, jya
        if (stem == "ch") AddOnce(out, std::string("cy") + vowel);
    }
    return out;
}

std::string NormalizedRomaji(std::string_view typed) {
    std::string out;
    for (char32_t c : DecodeUtf8(typed)) {
        // Spaces go wherever they stand, so "s hi" equals "shi"; other characters that are not
        // letters stay and make the match fail.
        if (c == U' ' || c == U'\t' || c == U'\u3000') continue;
        if (c >= U'Ａ' && c <= U'Ｚ') c = c - U'Ａ' + U'a';
        if (c >= U'ａ' && c <= U'ｚ') c = c - U'ａ' + U'a';
        if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
        out += EncodeUtf8(std::u32string_view(&c, 1));
    }
    return out;
}

bool IsAcceptedRomaji(std::u32string_view kana, std::string_view typed) {
    const std::string answer = NormalizedRomaji(typed);
    const std::vector<std::string> accepted = AcceptedRomaji(kana);
    return std::find(accepted.begin(), accepted.end(), answer) != accepted.end();
}
