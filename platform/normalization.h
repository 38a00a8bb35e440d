#pragma once
// Unicode Normalization Form C of a string of code points, from tables made at build time
// (platform/make_normalization_table.cpp), so that the conversion of text needs no Unicode
// library at run time.

#include <string>
#include <string_view>

// The canonical combining class of c (0 for a starter).
int CanonicalCombiningClass(char32_t c);

// The NFC of text. A code point outside Unicode's range, or a surrogate, is kept as it stands
// and treated as a starter.
std::u32string NormalizeToNfc(std::u32string_view text);
