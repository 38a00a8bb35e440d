#include "platform/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

bool IsCp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Converts with iconv, putting "?" for what cannot be converted; skip() says how many input
// bytes an unconvertible spot takes.
template <typename Skip>
std::string Convert(const char* to, const char* from, std::string_view in, Skip skip) {
    std::string out;
    iconv_t raw = iconv_open(to, from);
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        // No converter: keep ASCII, mark everything else.
        for (char ch : in) out.push_back(static_cast<unsigned char>(ch) < 0x80 ? ch : '?');
        return out;
    }
    std::unique_ptr<void, IconvCloser> cd(raw);
    out.resize(in.size() + in.size() / 2 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    std::size_t used = 0;
    while (srcLeft > 0) {
        char* dst = out.data() + used;
        std::size_t dstLeft = out.size() - used;
        const std::size_t r = iconv(raw, &src, &srcLeft, &dst, &dstLeft);
        used = out.size() - dstLeft;
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: one unconvertible spot.
        if (out.size() - used < 1) out.resize(out.size() * 2);
        out[used++] = '?';
        const std::size_t n =
            std::min(srcLeft, skip(reinterpret_cast<const unsigned char*>(src), srcLeft));
        src += n;
        srcLeft -= n;
    }
    out.resize(used);
    return out;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
    return Convert("CP932", "UTF-8", utf8, [](const unsigned char* p, std::size_t n) {
        const std::size_t len = Utf8SequenceLength(p, n);
        return len == 0 ? std::size_t{1} : len;
    });
}

std::size_t Utf8ValidPrefixLength(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // Runs of ASCII eight bytes at a time, and the common three-byte sequences (kana and
        // kanji among them) without the general check.
        std::uint64_t word;
        while (i + 8 <= n && (std::memcpy(&word, p + i, 8), (word & 0x8080808080808080u) == 0))
            i += 8;
        if (i == n) break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && n - i >= 3 &&
            (p[i + 1] & 0xC0) == 0x80 && (p[i + 2] & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        const std::size_t len = Utf8SequenceLength(p + i, n - i);
        if (len == 0) break;
        i += len;
    }
    return i;
}

namespace {

// The bytes that an unconvertible spot of CP932 takes: a lead byte and a byte that may follow
// it, or one byte.
std::size_t Cp932Skip(const unsigned char* p, std::size_t n) {
    return (IsCp932Lead(p[0]) && n >= 2 && p[1] >= 0x40) ? std::size_t{2} : std::size_t{1};
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    return Convert("UTF-8", "CP932", cp932, Cp932Skip);
}

std::string Cp932ToUtf8(std::string_view cp932, std::vector<std::size_t>& sourceOffsets) {
    // One character at a time (a pair after a lead byte, else one byte), each converted as the
    // whole text's conversion converts it: CP932 carries no state from one character to the next.
    std::string out;
    sourceOffsets.clear();
    iconv_t raw = iconv_open("UTF-8", "CP932");
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        out = Cp932ToUtf8(cp932);  // the same marks, one byte for one byte
        for (std::size_t i = 0; i <= out.size(); ++i) sourceOffsets.push_back(i);
        return out;
    }
    std::unique_ptr<void, IconvCloser> cd(raw);
    const auto* p = reinterpret_cast<const unsigned char*>(cp932.data());
    std::size_t at = 0;
    while (at < cp932.size()) {
        const std::size_t left = cp932.size() - at;
        std::size_t length = IsCp932Lead(p[at]) && left >= 2 ? 2 : 1;
        char buffer[8];
        char* src = const_cast<char*>(cp932.data() + at);
        std::size_t srcLeft = length;
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        sourceOffsets.push_back(at);
        if (iconv(raw, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) ||
            srcLeft != 0) {
            out.push_back('?');
            length = Cp932Skip(p + at, left);
        } else {
            const auto made = static_cast<std::size_t>(dst - buffer);
            out.append(buffer, made);
            sourceOffsets.resize(out.size(), std::string::npos);
        }
        at += length;
    }
    sourceOffsets.push_back(cp932.size());
    return out;
}
