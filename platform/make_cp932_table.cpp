// Writes iconv's CP932 of every BMP code point as a C++ table (kCp932Table, 65,536 entries of
// platform/cp932_iconv.h's form), and what iconv decodes each byte and each lead byte and the
// byte after it to (kCp932Decoded, kCp932DecodedPairs), for the conversion of text to compile in.
//
//   sorone_make_cp932_table OUTPUT

#include <cstdio>

#include "platform/cp932_iconv.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sorone_make_cp932_table OUTPUT\n");
        return 2;
    }
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "sorone_make_cp932_table: iconv has no CP932\n");
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs("// Made by sorone_make_cp932_table from iconv's CP932: do not edit.\n", out);
    std::fputs("constexpr std::uint16_t kCp932Table[0x10000] = {\n", out);
    for (char32_t c = 0; c < 0x10000; ++c)
        std::fprintf(out, "0x%04X,%s", Cp932TableEntry(cd, c), c % 16 == 15 ? "\n" : "");
    std::fputs("};\n", out);
    iconv_close(cd);

    // The other direction: each byte on its own, and each lead byte with each byte after it.
    const iconv_t decoder = iconv_open("UTF-8", "CP932");
    if (decoder == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "sorone_make_cp932_table: iconv has no CP932\n");
        return 1;
    }
    std::fputs("constexpr std::uint16_t kCp932Decoded[0x100] = {\n", out);
    for (unsigned b = 0; b < 0x100; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        std::fprintf(out, "0x%04X,%s", Cp932DecodedEntry(decoder, &byte, 1),
                     b % 16 == 15 ? "\n" : "");
    }
    std::fputs("};\nconstexpr std::uint16_t kCp932DecodedPairs[kCp932Leads][0x100] = {\n", out);
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsCp932Lead(static_cast<unsigned char>(lead))) continue;
        std::fputs("{\n", out);
        for (unsigned trail = 0; trail < 0x100; ++trail) {
            const unsigned char pair[2] = {static_cast<unsigned char>(lead),
                                           static_cast<unsigned char>(trail)};
            std::fprintf(out, "0x%04X,%s", Cp932DecodedEntry(decoder, pair, 2),
                         trail % 16 == 15 ? "\n" : "");
        }
        std::fputs("},\n", out);
    }
    std::fputs("};\n", out);
    iconv_close(decoder);
    return std::fclose(out) == 0 ? 0 : 1;
}
