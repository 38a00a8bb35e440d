#pragma once
// Which typed romaji answer a kana in the reading drill. Accepted: modified Hepburn (し "shi",
// つ "tsu", じゃ "ja") and the spellings learners and Japanese keyboards commonly use beside it:
// the Kunrei and Nihon forms (し "si", ち "ti", つ "tu", ふ "hu", じ "zi", ぢ "di", づ "du"),
// を "wo" as well as "o", ん "nn" as well as "n", and for combined sounds the y-spellings made
// from each spelling of the first kana (しゃ "sha", "sya", "shya"; ちゃ "cha", "tya", "chya",
// "cya"; じゃ "ja", "jya", "zya"). Case, spaces and full-width letters are ignored.

#include <string>
#include <string_view>
#include <vector>

// Every accepted spelling of kana (one kana or a kana with small ゃ ゅ ょ; hiragana or
// katakana), lower case, Hepburn first. Empty for anything else.
std::vector<std::string> AcceptedRomaji(std::u32string_view kana);

// typed (UTF-8) as it is compared: ASCII and full-width Latin letters in lower case, spaces
// (ASCII and ideographic) dropped.
std::string NormalizedRomaji(std::string_view typed);

// Whether typed answers kana.
bool IsAcceptedRomaji(std::u32string_view kana, std::string_view typed);
