/*
 * Converts between UTF-8 and code points by bit arithmetic, and builds a kanji test and a kana
 * conversion on that. Text is decoded to one char32_t per character, examined or changed there,
 * and encoded again where a string is returned. The functions share no state.
 */
#include "platform/kana_text.h"

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int length = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 0;
        char32_t c = length == 1   ? b
                     : length == 2 ? (b & 0x1F)
                     : length == 3 ? (b & 0x0F)
                                   : (b & 0x07);
        // Checked before the loop reads on, so a sequence cut off by the end of the text is not
        // read past it.
        bool valid = length > 0 && i + length <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so the bytes after it get their own chance: E3 41 gives
            // U+FFFD, then A.
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // か (U+304B) becomes E3 81 8B: the top 4 bits, then two groups of 6.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool IsKanji(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF) || c == U'々' ||
           c == U'〆' || c == U'〇';
}

bool HoldsKanji(std::string_view utf8) {
    // Every kanji is three or four bytes long in UTF-8: only those sequences are decoded.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0xE0) continue;
        const std::size_t length = b < 0xF0 ? 3 : 4;
        if (i + length > utf8.size()) break;
        const std::u32string c = DecodeUtf8(utf8.substr(i, length));
        // A malformed sequence decodes to two or more characters, so the size test rejects it.
        if (c.size() == 1 && IsKanji(c[0])) return true;
        i += length - 1;
    }
    return false;
}

std::string KatakanaToHiragana(std::string_view utf8) {
    std::u32string text = DecodeUtf8(utf8);
    for (char32_t& c : text) {
        // Hiragana lies 0x60 below: カ (U+30AB) becomes か (U+304B). Katakana past ン, such as ヴ, and
        // the long mark ー stay as they are.
        if ((c >= U'ァ' && c <= U'ン') || c == U'ヽ' || c == U'ヾ') c -= 0x60;
    }
    return EncodeUtf8(text);
}
