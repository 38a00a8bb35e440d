#pragma once
// The encoding boundary: the program's text is CP932 bytes, the desktop's is UTF-8.

#include <string>
#include <string_view>

// UTF-8 to CP932. A character that CP932 lacks, and each byte that is not part of valid
// UTF-8, becomes "?".
std::string Utf8ToCp932(std::string_view utf8);

// Length of the valid UTF-8 sequence at the start of p (n bytes, at least 1): 1 to 4, or 0 if
// the bytes there are not one (overlong forms and surrogates included).
std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t n);

// How many bytes at the start of bytes form whole, valid UTF-8 sequences.
std::size_t Utf8ValidPrefixLength(std::string_view bytes);

// CP932 to UTF-8. A byte or pair that is not valid CP932 becomes "?".
std::string Cp932ToUtf8(std::string_view cp932);
