#pragma once
// The encoding boundary: the program's text is CP932 bytes, the desktop's is UTF-8.

#include <string>
#include <string_view>
#include <vector>

#include "conversion/kana_text.h"  // the UTF-8 codec

// UTF-8 to CP932. A character that CP932 lacks, and each byte that is not part of valid
// UTF-8, becomes "?"; variation selectors are dropped. Text with combining characters is put
// into NFC first, so that か and a combining voiced mark (U+3099) become が: each segment (a
// character that begins one, see StartsNormalizationSegment, and the characters up to the next)
// that holds a character CP932 lacks is normalized; one that CP932 holds as it stands is kept
// as it is (so that, for one, the Angstrom sign stays the CP932 character it is).
std::string Utf8ToCp932(std::string_view utf8);

// The same conversion with where each byte came from: sourceOffsets gets one entry per byte of
// the result and one past its end; a byte's entry is the offset in utf8 of the segment (a
// character that StartsNormalizationSegment, and the characters up to the next) it was made
// from, the entry past the end is utf8.size().
std::string Utf8ToCp932(std::string_view utf8, std::vector<std::size_t>& sourceOffsets);

// Utf8ToCp932 piece by piece: appends the CP932 of the start of utf8 to out and returns how many
// of its bytes were taken. With last false, the last segment is held back (unless it is longer
// than a few thousand bytes), to be given again at the front of the next piece, as it may go on
// there; with last true everything is taken. A piece ends on a whole UTF-8 sequence.
std::size_t AppendUtf8AsCp932(std::string_view utf8, std::string& out, bool last);

// Whether c begins a segment of Utf8ToCp932's normalization: it has combining class 0, NFC
// leaves it as it is and never joins it to a character before it, so that the text before it
// and the text from it on are normalized apart. True of ASCII, the kana (but U+3099 and U+309A),
// the CJK ideographs and marks and the half- and full-width forms, which is enough for Japanese
// text to be converted without calling the normalizer.
bool StartsNormalizationSegment(char32_t c);

// How many bytes at the start of bytes form whole, valid UTF-8 sequences.
std::size_t Utf8ValidPrefixLength(std::string_view bytes);

// The length of the UTF-8 byte-order mark (EF BB BF) that bytes start with, or 0. A text read
// from a file or a stream begins after it.
std::size_t Utf8ByteOrderMarkLength(std::string_view bytes);

// CP932 to UTF-8. A byte or pair that is not valid CP932 becomes "?".
std::string Cp932ToUtf8(std::string_view cp932);

// The same conversion with where each character came from: sourceOffsets gets one entry per
// byte of the result and one past its end; the entry at the first byte of a character is the
// offset in cp932 of the character (or "?") it was made from, the entry past the end is
// cp932.size(), and the entries inside a character are npos.
std::string Cp932ToUtf8(std::string_view cp932, std::vector<std::size_t>& sourceOffsets);
