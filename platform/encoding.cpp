#include "platform/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/cp932_iconv.h"
#include "platform/normalization.h"

namespace {

// An iconv converter, closed with it; cd is (iconv_t)-1 when iconv has none.
struct IconvConverter {
    IconvConverter(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~IconvConverter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;
    iconv_t cd;
};

// iconv's converter from CP932 to UTF-8: this thread's own, opened once (opening one costs more
// than converting a line), to be put back in its first state for each text
// (ResetConverter); (iconv_t)-1 when iconv has none.
iconv_t Cp932Decoder() {
    thread_local const IconvConverter decoder("UTF-8", "CP932");
    return decoder.cd;
}

void ResetConverter(iconv_t cd) { iconv(cd, nullptr, nullptr, nullptr, nullptr); }

// Converts with raw (from Cp932Decoder), putting "?" for what cannot be converted; skip() says
// how many input bytes an unconvertible spot takes.
template <typename Skip>
std::string Convert(iconv_t raw, std::string_view in, Skip skip) {
    std::string out;
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        // No converter: keep ASCII, mark everything else.
        for (char ch : in) out.push_back(static_cast<unsigned char>(ch) < 0x80 ? ch : '?');
        return out;
    }
    ResetConverter(raw);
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

namespace {

// iconv's CP932 of each BMP code point (see platform/cp932_iconv.h), made at build time.
#include "cp932_table.inc"

// A segment longer than this that has not ended when a piece of text does is converted as it
// stands instead of being held back for the next piece.
constexpr std::size_t kMaxHeldSegment = 4096;

// Whether CP932 holds c as it stands (a variation selector counts: it is dropped).
bool HasCp932(const std::uint16_t* table, char32_t c) {
    return c < 0x10000 ? table[c] != kUnmapped : IsVariationSelector(c);
}

// Appends the CP932 of one code point: its bytes, "?" when CP932 lacks it, nothing for a
// variation selector.
void PutCp932(const std::uint16_t* table, char32_t c, std::string& out) {
    if (c < 0x10000) {
        const std::uint16_t v = table[c];
        if (v < 0x100) {
            out.push_back(static_cast<char>(v));
        } else if (v == kUnmapped) {
            out.push_back('?');
        } else if (v != kDropped) {
            const char pair[2] = {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
            out.append(pair, 2);
        }
        return;
    }
    if (IsVariationSelector(c)) return;
    // CP932 has nothing beyond the BMP, but iconv drops some characters there (the tags)
    // instead of refusing them: ask it, with a converter of this thread's own.
    thread_local const IconvConverter conv("CP932", "UTF-8");
    char bytes[2];
    const int n = conv.cd == reinterpret_cast<iconv_t>(-1) ? -1 : IconvOne(conv.cd, c, bytes);
    if (n < 0)
        out.push_back('?');
    else
        out.append(bytes, static_cast<std::size_t>(n));
}

// Length of the valid sequence at p (n bytes left, at least 1), 0 if there is none; the common
// three-byte sequences (kana and kanji among them) without the general check.
std::size_t SequenceAt(const unsigned char* p, std::size_t n) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && n >= 3 && (p[1] & 0xC0) == 0x80 &&
        (p[2] & 0xC0) == 0x80)
        return 3;
    return Utf8SequenceLength(p, n);
}

// See StartsNormalizationSegment. Latin and the like below the combining marks; the CJK marks
// and punctuation but the ideographic tone marks; the kana but the combining voiced marks U+3099
// and U+309A; the unified ideographs; the half- and full-width forms.
constexpr bool IsSegmentStart(char32_t c) {
    // Tested in an order that keeps the common characters' branches alike.
    if (c >= 0x4E00) return c <= 0x9FFF || (c >= 0xFF00 && c <= 0xFFEF);
    if (c >= 0x3000)
        return c <= 0x30FF && (c <= 0x3029 || c >= 0x3030) && c != 0x3099 && c != 0x309A;
    return c < 0x300;
}

// Appends the CP932 of one segment (valid UTF-8): as it stands when CP932 holds each of its
// characters, else after putting it into NFC (so that a kana and a combining voiced mark become
// the voiced kana).
void PutSegment(const std::uint16_t* table, std::string_view segment, std::string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(segment.data());
    std::u32string points;
    bool held = true;
    for (std::size_t i = 0; i < segment.size();) {
        const std::size_t len = std::max<std::size_t>(SequenceAt(p + i, segment.size() - i), 1);
        points.push_back(DecodeUtf8Sequence(p + i, len));
        held = held && HasCp932(table, points.back());
        i += len;
    }
    if (!held) points = NormalizeToNfc(points);
    for (const char32_t c : points) PutCp932(table, c, out);
}

}  // namespace

bool StartsNormalizationSegment(char32_t c) { return IsSegmentStart(c); }

namespace {

// The two-byte codes of the characters that begin a normalization segment (0 for every other),
// for the fast path of kana and kanji; worked out by the compiler, so that a start neither
// computes nor writes them.
struct Cp932Pairs {
    std::uint16_t code[0x10000];
};

constexpr Cp932Pairs MakeCp932Pairs() {
    Cp932Pairs pairs{};
    for (char32_t c = 0; c < 0x10000; ++c) {
        const std::uint16_t v = kCp932Table[c];
        pairs.code[c] = v >= 0x100 && v < kDropped && IsSegmentStart(c) ? v : 0;
    }
    return pairs;
}

constexpr Cp932Pairs kCp932Pairs = MakeCp932Pairs();

}  // namespace

std::size_t AppendUtf8AsCp932(std::string_view utf8, std::string& out, bool last) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    const std::uint16_t* table = kCp932Table;
    // out is written at o, with room kept for one byte for each input byte still to come, which
    // is all that any character needs but a normalized segment.
    std::size_t o = out.size();
    out.resize(o + n);
    char* d = out.data();
    std::string scratch;  // the CP932 of a character or segment off the fast paths
    const auto putScratch = [&](std::size_t inputLeft) {
        if (out.size() - o < scratch.size() + inputLeft) {
            out.resize(std::max(o + scratch.size() + inputLeft, 2 * out.size()));
            d = out.data();
        }
        std::memcpy(d + o, scratch.data(), scratch.size());
        o += scratch.size();
    };
    // Where the last segment began, in utf8 and in out.
    std::size_t segIn = 0, segOut = o;
    std::size_t i = 0;
    while (i < n) {
        // A run of ASCII, eight bytes at a time; each ASCII character begins a segment.
        std::size_t j = i;
        for (std::uint64_t w;
             j + 8 <= n && (std::memcpy(&w, p + j, 8), (w & 0x8080808080808080u) == 0);)
            j += 8;
        while (j < n && p[j] < 0x80) ++j;
        if (j > i) {
            std::memcpy(d + o, p + i, j - i);
            o += j - i;
            segIn = j - 1;
            segOut = o - 1;
            i = j;
            continue;
        }
        // Kana and kanji one after another, the bulk of Japanese text, in a loop of their own:
        // three-byte sequences of characters that begin segments and have two-byte codes.
        if (p[i] >= 0xE1) {
            std::size_t k = i;
            while (n - k >= 3) {
                // A lead from E1 to EF but ED, and two bytes that go on a sequence: 0x80 to 0xBF,
                // which are below 0x40 with their top bit flipped.
                const unsigned a = p[k], b = p[k + 1] ^ 0x80u, c = p[k + 2] ^ 0x80u;
                if (a - 0xE1u > 0xEFu - 0xE1u || a == 0xED || (b | c) > 0x3Fu) break;
                const std::uint16_t v = kCp932Pairs.code[(a & 0x0F) << 12 | b << 6 | c];
                if (v == 0) break;
                d[o] = static_cast<char>(v >> 8);
                d[o + 1] = static_cast<char>(v & 0xFF);
                o += 2;
                k += 3;
            }
            if (k > i) {
                segIn = k - 3;
                segOut = o - 2;
                i = k;
                continue;
            }
        }
        const std::size_t len = SequenceAt(p + i, n - i);
        if (len == 0) {  // a byte that is not part of valid UTF-8: "?", and nothing joins it
            d[o++] = '?';
            segIn = ++i;
            segOut = o;
            continue;
        }
        const char32_t c = DecodeUtf8Sequence(p + i, len);
        if (IsSegmentStart(c)) {
            segIn = i;
            segOut = o;
            scratch.clear();
            PutCp932(table, c, scratch);
            i += len;
            putScratch(n - i);
            continue;
        }
        // c may join what came before it in its segment: the segment runs on to the next
        // character that begins one, and is converted again as a whole.
        std::size_t end = i + len;
        while (end < n) {
            const std::size_t l = SequenceAt(p + end, n - end);
            if (l == 0 || IsSegmentStart(DecodeUtf8Sequence(p + end, l))) break;
            end += l;
        }
        if (end == n && !last && n - segIn <= kMaxHeldSegment) break;  // it may go on
        o = segOut;
        scratch.clear();
        PutSegment(table, utf8.substr(segIn, end - segIn), scratch);
        i = segIn = end;
        putScratch(n - i);
        segOut = o;
    }
    std::size_t taken = n;
    if (!last && n - segIn <= kMaxHeldSegment) {
        // The last segment may go on in the next piece: it is converted with it.
        o = segOut;
        taken = segIn;
    }
    out.resize(o);
    return taken;
}

std::string Utf8ToCp932(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    AppendUtf8AsCp932(utf8, out, true);
    return out;
}

std::string Utf8ToCp932(std::string_view utf8, std::vector<std::size_t>& sourceOffsets) {
    // Segment by segment: the whole text's conversion converts each segment apart.
    std::string out;
    out.reserve(utf8.size());
    sourceOffsets.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        // A byte that is not valid UTF-8 is a segment of its own, and nothing joins it: the
        // character after it begins the next one.
        const std::size_t len = SequenceAt(p + i, n - i);
        std::size_t end = i + std::max<std::size_t>(len, 1);
        if (len != 0) {
            while (end < n) {
                const std::size_t l = SequenceAt(p + end, n - end);
                if (l == 0 || IsSegmentStart(DecodeUtf8Sequence(p + end, l))) break;
                end += l;
            }
        }
        AppendUtf8AsCp932(utf8.substr(i, end - i), out, true);
        sourceOffsets.resize(out.size(), i);
        i = end;
    }
    sourceOffsets.push_back(n);
    return out;
}

std::size_t Utf8ByteOrderMarkLength(std::string_view bytes) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return bytes.starts_with(kMark) ? kMark.size() : 0;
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

// The table entry of the character at p (n bytes left, at least 1) and its length: a pair after
// a lead byte, else one byte (a lead byte at the end, which iconv refuses).
struct Decoded {
    std::uint16_t entry;
    std::size_t length;
};
// Each byte's row of kCp932DecodedPairs when it is a lead byte, else kNoRow: one look-up
// instead of the ranges' tests for every character.
constexpr std::uint8_t kNoRow = 0xFF;
constexpr auto kCp932LeadRows = [] {
    std::array<std::uint8_t, 0x100> rows{};
    for (std::size_t c = 0; c < rows.size(); ++c) {
        const auto byte = static_cast<unsigned char>(c);
        rows[c] = IsCp932Lead(byte) ? static_cast<std::uint8_t>(Cp932LeadIndex(byte)) : kNoRow;
    }
    return rows;
}();
Decoded DecodedAt(const unsigned char* p, std::size_t n) {
    const std::uint8_t row = kCp932LeadRows[p[0]];
    if (row == kNoRow) return {kCp932Decoded[p[0]], 1};
    if (n < 2) return {kRefused, 1};
    return {kCp932DecodedPairs[row][p[1]], 2};
}

// Decodes cp932 as iconv decodes it, from the tables made from iconv's answers at build time:
// hands put the offset of each character and the code point it decodes to ('?' for what iconv
// refuses). False, after handing some, at a character that only iconv can tell.
template <typename Put>
bool DecodeFromTables(std::string_view cp932, Put put) {
    const auto* p = reinterpret_cast<const unsigned char*>(cp932.data());
    for (std::size_t at = 0; at < cp932.size();) {
        // Pairs that decode to a character, one after another (the kana and kanji of Japanese
        // text), in a loop of their own: each is handed as the general step below hands it.
        for (std::uint8_t row; cp932.size() - at >= 2 && (row = kCp932LeadRows[p[at]]) != kNoRow;) {
            const std::uint16_t entry = kCp932DecodedPairs[row][p[at + 1]];
            if (entry == kAskIconv || entry == kRefused) break;
            put(at, static_cast<char32_t>(entry));
            at += 2;
        }
        if (at == cp932.size()) break;
        const std::size_t left = cp932.size() - at;
        const Decoded d = DecodedAt(p + at, left);
        if (d.entry == kAskIconv) return false;
        if (d.entry == kRefused) {
            put(at, U'?');
            at += Cp932Skip(p + at, left);
            continue;
        }
        put(at, static_cast<char32_t>(d.entry));
        at += d.length;
    }
    return true;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    // From the tables unless iconv has no CP932 here (every byte but ASCII is then "?").
    iconv_t raw = Cp932Decoder();
    if (raw != reinterpret_cast<iconv_t>(-1)) {
        // A byte becomes three at most (ｱ), a pair three (あ).
        std::string out(cp932.size() * 3, '\0');
        char* end = out.data();
        if (DecodeFromTables(
                cp932, [&end](std::size_t, char32_t c) { end += EncodeUtf8Sequence(c, end); })) {
            out.resize(static_cast<std::size_t>(end - out.data()));
            return out;
        }
    }
    return Convert(raw, cp932, Cp932Skip);
}

std::string Cp932ToUtf8(std::string_view cp932, std::vector<std::size_t>& sourceOffsets) {
    // One character at a time (a pair after a lead byte, else one byte), each converted as the
    // whole text's conversion converts it: CP932 carries no state from one character to the next.
    std::string out;
    sourceOffsets.clear();
    iconv_t raw = Cp932Decoder();
    if (raw == reinterpret_cast<iconv_t>(-1)) {
        out = Cp932ToUtf8(cp932);  // the same marks, one byte for one byte
        for (std::size_t i = 0; i <= out.size(); ++i) sourceOffsets.push_back(i);
        return out;
    }
    const auto put = [&](std::size_t at, char32_t c) {
        char bytes[4];
        sourceOffsets.push_back(at);
        out.append(bytes, EncodeUtf8Sequence(c, bytes));
        sourceOffsets.resize(out.size(), std::string::npos);
    };
    if (DecodeFromTables(cp932, put)) {
        sourceOffsets.push_back(cp932.size());
        return out;
    }
    out.clear();
    sourceOffsets.clear();
    ResetConverter(raw);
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
