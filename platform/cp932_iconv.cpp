/*
 * Asks iconv about one character at a time, in either direction, and packs the answer into a
 * 16-bit table entry. Encoding keeps the converter's state between calls, while decoding resets it
 * before each character.
 */
#include "platform/cp932_iconv.h"

#include "conversion/kana_text.h"

int IconvOne(iconv_t cd, char32_t c, char* out) {
    char in[4];
    char* src = in;
    std::size_t srcLeft = EncodeUtf8Sequence(c, in);
    char* dst = out;
    std::size_t dstLeft = 2;
    // No reset after a refusal: it would make the converter take a following U+FEFF for a
    // byte-order mark and drop it.
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return -1;
    return static_cast<int>(2 - dstLeft);
}

bool IsVariationSelector(char32_t c) {
    return (c >= 0x180B && c <= 0x180D) || c == 0x180F || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

std::uint16_t Cp932TableEntry(iconv_t cd, char32_t c) {
    // Without a converter only ASCII is known.
    std::uint16_t v = c < 0x80 ? static_cast<std::uint16_t>(c) : kUnmapped;
    // A surrogate has no UTF-8 form, so it is never handed to iconv and stays kUnmapped.
    if (cd != reinterpret_cast<iconv_t>(-1) && (c < 0xD800 || c > 0xDFFF)) {
        unsigned char b[2];
        const int n = IconvOne(cd, c, reinterpret_cast<char*>(b));
        // The bytes 0x82 0xA0 of U+3042 become 0x82A0.
        v = n == 1 ? b[0] : n == 2 ? static_cast<std::uint16_t>(b[0] << 8 | b[1]) : kUnmapped;
    }
    // Overrides the answer only after iconv was asked, so the converter still sees the selectors
    // in their order.
    return IsVariationSelector(c) ? kDropped : v;
}

std::uint16_t Cp932DecodedEntry(iconv_t cd, const unsigned char* bytes, std::size_t length) {
    char in[2] = {static_cast<char>(bytes[0]), length > 1 ? static_cast<char>(bytes[1]) : '\0'};
    char out[8];
    char* src = in;
    std::size_t srcLeft = length;
    char* dst = out;
    std::size_t dstLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    const auto made = static_cast<std::size_t>(dst - out);
    // A refusal counts as one only if nothing was taken or written.
    if (r == static_cast<std::size_t>(-1))
        return srcLeft == length && made == 0 ? kRefused : kAskIconv;
    const auto* u = reinterpret_cast<const unsigned char*>(out);
    const std::size_t sequence = made == 0 ? 0 : Utf8SequenceLength(u, made);
    // More than one code point, or one beyond the BMP (4 bytes), does not fit an entry.
    if (srcLeft != 0 || sequence == 0 || sequence != made || sequence == 4) return kAskIconv;
    const char32_t c = DecodeUtf8Sequence(u, sequence);
    // U+FFFE and U+FFFF would read as the two marker values.
    return c >= kAskIconv ? kAskIconv : static_cast<std::uint16_t>(c);
}
