#pragma once
// The kanji of JIS X 0208 (rows 16 to 84), in UTF-8, one string each, made with the C library's
// EUC-JP converter: the set that the readings must leave none of.

#include <iconv.h>

#include <string>
#include <vector>

inline std::vector<std::string> JisX0208Kanji() {
    std::vector<std::string> kanji;
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    if (cd == reinterpret_cast<iconv_t>(-1)) return kanji;
    for (int row = 16; row <= 84; ++row) {
        for (int cell = 1; cell <= 94; ++cell) {
            char in[2] = {static_cast<char>(0xA0 + row), static_cast<char>(0xA0 + cell)};
            char out[8];
            char* src = in;
            char* dst = out;
            std::size_t srcLeft = 2, dstLeft = sizeof out;
            if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1))
                kanji.emplace_back(out, static_cast<std::size_t>(dst - out));
        }
    }
    iconv_close(cd);
    return kanji;
}
