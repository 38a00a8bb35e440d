#pragma once
// The encoding boundary: the program's text is CP932 bytes, the desktop's is UTF-8.

#include <string>
#include <string_view>
#include <vector>

#include "conversion/kana_text.h"  // Utf8SequenceLength

// UTF-8 to CP932. A character that CP932 lacks, and each byte that is not part of valid
// UTF-8, becomes "?".
std::string Utf8ToCp932(std::string_view utf8);

// How many bytes at the start of bytes form whole, valid UTF-8 sequences.
std::size_t Utf8ValidPrefixLength(std::string_view bytes);

// CP932 to UTF-8. A byte or pair that is not valid CP932 becomes "?".
std::string Cp932ToUtf8(std::string_view cp932);

// The same conversion with where each character came from: sourceOffsets gets one entry per
// byte of the result and one past its end; the entry at the first byte of a character is the
// offset in cp932 of the character (or "?") it was made from, the entry past the end is
// cp932.size(), and the entries inside a character are npos.
std::string Cp932ToUtf8(std::string_view cp932, std::vector<std::size_t>& sourceOffsets);
