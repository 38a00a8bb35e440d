#include "reading/romaji.h"

#include <iterator>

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
