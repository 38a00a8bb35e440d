#pragma once
// CP932 of single code points as iconv gives it, shared by the conversion of text and by the
// build-time tool that writes iconv's answer for the whole BMP into a table
// (make_cp932_table.cpp), so that no process spends its start asking iconv 65,536 times.

#include <iconv.h>

#include <cstddef>
#include <cstdint>

// What a BMP code point becomes in CP932: one byte (below 0x100), a lead and a trail byte
// (lead << 8 | trail), or one of these two.
constexpr std::uint16_t kUnmapped = 0xFFFF;  // CP932 lacks it: "?"
constexpr std::uint16_t kDropped = 0xFFFE;   // a variation selector: nothing

// iconv's CP932 of one code point: how many bytes it wrote into out (at most 2; 0 for a
// character it drops), or -1 when CP932 lacks it. cd converts from UTF-8 to CP932.
int IconvOne(iconv_t cd, char32_t c, char* out);

bool IsVariationSelector(char32_t c);

// The table entry of the BMP code point c through cd (kUnmapped for a surrogate); without a
// converter (cd is (iconv_t)-1), ASCII and the variation selectors only. Called for each code
// point in order on one converter, as the converter's state after a refusal carries over.
std::uint16_t Cp932TableEntry(iconv_t cd, char32_t c);

// What a character of CP932 becomes in UTF-8 as iconv decodes it, for the table of the other
// direction: the BMP code point it decodes to, or one of these two.
constexpr std::uint16_t kRefused = 0xFFFF;   // iconv refuses the bytes: "?"
constexpr std::uint16_t kAskIconv = 0xFFFE;  // anything else (more than one code point, or
                                             // fewer bytes taken): only iconv itself can tell

// Whether c starts a character of two bytes in CP932.
constexpr bool IsCp932Lead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
// The lead bytes in a row: 0 to 59.
constexpr std::size_t kCp932Leads = 60;
constexpr std::size_t Cp932LeadIndex(unsigned char lead) {
    return lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + 31u;
}

// The decoding table's entry of the character of length bytes (1, or 2 after a lead byte) at
// bytes through cd (from CP932 to UTF-8).
std::uint16_t Cp932DecodedEntry(iconv_t cd, const unsigned char* bytes, std::size_t length);
