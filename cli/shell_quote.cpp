#include "cli/shell_quote.h"

#include <cstdio>

#include "platform/encoding.h"  // Utf8SequenceLength

namespace {

// Characters that show nothing or turn the text around them: zero-width spaces and joiners,
// the direction marks, embeddings, overrides and isolates, and the byte order mark. Printed as
// they are, they hide or reorder what a message says about a name.
bool IsInvisibleFormat(char32_t c) {
    return c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// How many bytes at p (n left) make one printable character: 0 for a control character, a
// C1 control, an invisible format character or a byte that is not valid UTF-8.
std::size_t PrintableLength(const unsigned char* p, std::size_t n) {
    if (p[0] < 0x80) return p[0] >= 0x20 && p[0] != 0x7F ? 1 : 0;
    const std::size_t len = Utf8SequenceLength(p, n);
    if (len == 2 && p[0] == 0xC2 && p[1] < 0xA0) return 0;  // U+0080 to U+009F
    if (len >= 2 && IsInvisibleFormat(DecodeUtf8Sequence(p, len))) return 0;
    return len;
}

// name between two quote marks.
std::string Quoted(char quote, std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += quote;
    out.append(name);
    out += quote;
    return out;
}

void PutEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '\a':
            out += "\\a";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\v':
            out += "\\v";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\r':
            out += "\\r";
            return;
        default: {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        }
    }
}

}  // namespace

std::string QuoteForMessage(std::string_view name) {
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const std::size_t n = name.size();
    bool plain = true;
    for (std::size_t i = 0; i < n && plain;) {
        const std::size_t len = PrintableLength(p + i, n - i);
        plain = len != 0;
        i += len;
    }
    if (plain && name.find('\'') == std::string_view::npos) return Quoted('\'', name);
    if (plain && name.find_first_of("\"$`\\!") == std::string_view::npos) return Quoted('"', name);

    std::string out = "'";
    bool quoted = true;
    for (std::size_t i = 0; i < n;) {
        const std::size_t len = PrintableLength(p + i, n - i);
        if (len == 0) {
            // A run of unprintable bytes in one $'...'.
            out += quoted ? "'$'" : "$'";
            quoted = false;
            for (; i < n && PrintableLength(p + i, n - i) == 0; ++i) PutEscape(out, p[i]);
            out += "'";
            continue;
        }
        if (!quoted) {
            out += "'";
            quoted = true;
        }
        if (p[i] == '\'')
            out += "'\\''";
        else
            out.append(name.data() + i, len);
        i += len;
    }
    if (quoted) out += "'";
    return out;
}
