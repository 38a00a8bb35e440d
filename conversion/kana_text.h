#pragma once
// Character tests and conversions on UTF-8 text that the reading engine works with.

#include <cstddef>
#include <string>
#include <string_view>

// Length of the valid UTF-8 sequence at the start of p (n bytes, at least 1): 1 to 4, or 0 if
// the bytes there are not one (overlong forms and surrogates included).
std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t n);

// The code point of the valid sequence of length bytes at p (length from Utf8SequenceLength).
char32_t DecodeUtf8Sequence(const unsigned char* p, std::size_t length);

// Writes the UTF-8 sequence of c (below U+110000) to out, which has room for 4 bytes; returns
// its length.
std::size_t EncodeUtf8Sequence(char32_t c, char* out);

// The code points of utf8; a byte that does not start a valid sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

// Kanji, and the marks written in their place: 々 (repeat), 〆, 〇.
bool IsKanji(char32_t c);
bool HoldsKanji(std::string_view utf8);

// Katakana to hiragana; ヴ, ヵ and ヶ, which CP932 has only in katakana, stay as they are, as do
// the long-vowel mark and every other character.
std::string KatakanaToHiragana(std::string_view utf8);
