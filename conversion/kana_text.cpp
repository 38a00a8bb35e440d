#include "conversion/kana_text.h"

std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t n) {
    const unsigned char c = p[0];
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else
        return 0;
    if (n < len) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (std::size_t i = 2; i < len; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return len;
}

char32_t DecodeUtf8Sequence(const unsigned char* p, std::size_t length) {
    // The lead byte's payload bits, then six bits from each continuation byte.
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = p[0] & kLeadMask[length];
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (p[k] & 0x3F);
    return c;
}

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t length = Utf8SequenceLength(p + i, utf8.size() - i);
        if (length == 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(DecodeUtf8Sequence(p + i, length));
        i += length;
    }
    return out;
}

std::size_t EncodeUtf8Sequence(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    char sequence[4];
    for (char32_t c : text) out.append(sequence, EncodeUtf8Sequence(c, sequence));
    return out;
}

bool IsKanji(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF) || c == U'々' ||
           c == U'〆' || c == U'〇';
}

bool HoldsKanji(std::string_view utf8) {
    // Every kanji is three or four bytes long in UTF-8: only those sequences are decoded.
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (p[i] < 0xE0) continue;
        const std::size_t length = Utf8SequenceLength(p + i, utf8.size() - i);
        if (length < 3) continue;
        if (IsKanji(DecodeUtf8Sequence(p + i, length))) return true;
        i += length - 1;
    }
    return false;
}

std::string KatakanaToHiragana(std::string_view utf8) {
    // Byte by byte: katakana are three bytes long and so are their hiragana; a byte that starts
    // no valid sequence becomes U+FFFD, as DecodeUtf8 makes it.
    std::string out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = Utf8SequenceLength(p + i, utf8.size() - i);
        if (length == 0) {
            out.append("\xEF\xBF\xBD");
            ++i;
            continue;
        }
        if (length == 3 && p[i] == 0xE3 && (p[i + 1] == 0x82 || p[i + 1] == 0x83)) {
            char32_t c = 0x3000 | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            if ((c >= U'ァ' && c <= U'ン') || c == U'ヽ' || c == U'ヾ') c -= 0x60;
            out.push_back(static_cast<char>(0xE3));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.append(utf8.data() + i, length);
        }
        i += length;
    }
    return out;
}
