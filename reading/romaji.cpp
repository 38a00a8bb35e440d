#include "reading/romaji.h"

#include <iterator>

#include "reading/kana_script.h"
#include "reading/natural_clips.h"

namespace {

constexpr int kWo = 46;

constexpr std::string_view kRomaji[] = {
    "a",  "i",   "u",   "e",  "o",   // あ row
    "ka", "ki",  "ku",  "ke", "ko",  // か
    "sa", "shi", "su",  "se", "so",  // さ
    "ta", "chi", "tsu", "te", "to",  // た
    "na", "ni",  "nu",  "ne", "no",  // な
    "ha", "hi",  "fu",  "he", "ho",  // は
    "ma", "mi",  "mu",  "me", "mo",  // ま
    "ya", "i",   "yu",  "e",  "yo",  // や, with its い and え
    "ra", "ri",  "ru",  "re", "ro",  // ら
    "wa", "o",   "n",                // わ を ん
};
static_assert(std::size(kRomaji) == 48);

}  // namespace

std::string_view ClipRomaji(int nClip) {
    if (nClip < 0 || nClip >= static_cast<int>(std::size(kRomaji))) return {};
    return kRomaji[nClip];
}

std::string_view ClipRomajiLabel(int nClip) {
    if (nClip == kWo) return "o (wo)";
    return ClipRomaji(nClip);
}

namespace {

// The romaji of each hiragana letter, from ぁ (U+3041) to ゖ (U+3096) in Unicode's order; small
// kana have their full-size letter's. っ is handled apart.
// clang-format off
constexpr std::string_view kHiraganaRomaji[] = {
    "a", "a", "i", "i", "u", "u", "e", "e", "o", "o",            // ぁ あ ぃ い ぅ う ぇ え ぉ お
    "ka", "ga", "ki", "gi", "ku", "gu", "ke", "ge", "ko", "go",   // か が き ぎ く ぐ け げ こ ご
    "sa", "za", "shi", "ji", "su", "zu", "se", "ze", "so", "zo", // さ ざ し じ す ず せ ぜ そ ぞ
    "ta", "da", "chi", "ji", "", "tsu", "zu",                    // た だ ち ぢ っ つ づ
    "te", "de", "to", "do",                                      // て で と ど
    "na", "ni", "nu", "ne", "no",                                // な に ぬ ね の
    "ha", "ba", "pa", "hi", "bi", "pi", "fu", "bu", "pu",        // は ば ぱ ひ び ぴ ふ ぶ ぷ
    "he", "be", "pe", "ho", "bo", "po",                          // へ べ ぺ ほ ぼ ぽ
    "ma", "mi", "mu", "me", "mo",                                // ま み む め も
    "ya", "ya", "yu", "yu", "yo", "yo",                          // ゃ や ゅ ゆ ょ よ
    "ra", "ri", "ru", "re", "ro",                                // ら り る れ ろ
    "wa", "wa", "i", "e", "o", "n",                              // ゎ わ ゐ ゑ を ん
    "vu", "ka", "ke",                                            // ゔ ゕ ゖ
};
// clang-format on
static_assert(std::size(kHiraganaRomaji) == U'ゖ' - U'ぁ' + 1);

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

// Katakana letters as their hiragana; anything else as it is.
char32_t FoldToHiragana(char32_t c) { return c >= U'ァ' && c <= U'ヶ' ? c - 0x60 : c; }

bool IsSmallVowel(char32_t h) {
    return h == U'ぁ' || h == U'ぃ' || h == U'ぅ' || h == U'ぇ' || h == U'ぉ';
}

bool IsSmallY(char32_t h) { return h == U'ゃ' || h == U'ゅ' || h == U'ょ'; }

// A small kana's vowel joined to the syllable before it (its romaji, ending in a vowel).
std::string Joined(std::string_view syllable, char32_t small) {
    const char vowel = kHiraganaRomaji[small - U'ぁ'].back();
    const std::string_view stem = syllable.substr(0, syllable.size() - 1);
    const char before = syllable.back();
    if (IsSmallY(small)) {
        const bool palatal = stem.ends_with("sh") || stem.ends_with("ch") || stem.ends_with("j");
        return std::string(stem) + (palatal ? "" : "y") + vowel;
    }
    if (stem.empty()) {  // a glide: ウィ "wi", イェ "ye"
        if (before == 'u') return std::string("w") + vowel;
        if (before == 'i') return std::string("y") + vowel;
        return std::string(syllable) + vowel;
    }
    if (before == 'u' && (stem == "k" || stem == "g")) return std::string(stem) + "w" + vowel;
    return std::string(stem) + vowel;
}

}  // namespace

std::string KanaRomaji(std::u32string_view kana) {
    std::string out;
    std::size_t syllable = std::string::npos;  // where the last full-size kana's romaji starts
    bool doubled = false;                      // a っ waits for its consonant
    bool afterN = false;                       // the last romaji was ん's
    for (const char32_t c : kana) {
        const char32_t h = FoldToHiragana(c);
        if (h == U'ー') {
            if (!out.empty() && IsVowel(out.back())) out += out.back();
            syllable = std::string::npos;
            afterN = false;
            continue;
        }
        if (h < U'ぁ' || h > U'ゖ') {
            syllable = std::string::npos;
            doubled = afterN = false;
            continue;
        }
        if (h == U'っ') {
            doubled = true;
            syllable = std::string::npos;
            afterN = false;
            continue;
        }
        if ((IsSmallVowel(h) || IsSmallY(h)) && syllable != std::string::npos) {
            const std::string joined = Joined(std::string_view(out).substr(syllable), h);
            out.replace(syllable, std::string::npos, joined);
            syllable = std::string::npos;
            continue;
        }
        std::string romaji(kHiraganaRomaji[h - U'ぁ']);
        if (doubled && !IsVowel(romaji.front()))
            romaji.insert(0, 1, romaji.starts_with("ch") ? 't' : romaji.front());
        if (afterN && (IsVowel(romaji.front()) || romaji.front() == 'y')) out += '\'';
        doubled = false;
        afterN = h == U'ん';
        syllable = afterN ? std::string::npos : out.size();
        out += romaji;
    }
    return out;
}

std::string NaturalClipRomaji(int nClip) {
    if (nClip < NATURAL_CLIP_FIRST || nClip >= NATURAL_CLIP_END) return {};
    std::u32string kana;
    for (LPCSTR p = g_naturalClips[nClip - NATURAL_CLIP_FIRST].kana; p[0] && p[1]; p += 2) {
        const auto code = static_cast<WORD>(static_cast<BYTE>(p[0]) << 8 | static_cast<BYTE>(p[1]));
        kana += Cp932KanaCodePoint(code);
    }
    return KanaRomaji(kana);
}
