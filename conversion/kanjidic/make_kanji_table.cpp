// Reads KANJIDIC (EUC-JP, one kanji a line) and writes the C++ table of kanji readings that the
// reading engine compiles in: for each kanji, the reading it takes inside a run of kanji (its
// first on'yomi) and the reading it takes alone (its first kun'yomi that is a whole word, else
// its first on'yomi, else its first kun'yomi without the kana that follow it), in hiragana.
//
//   make_kanji_table KANJIDIC OUTPUT

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string EucJpToUtf8(const std::string& in) {
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(in.size() * 2 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1)) return {};
    out.resize(out.size() - dstLeft);
    return out;
}

// The code point of the UTF-8 character at the start of s (three bytes for every kanji here).
std::uint32_t FirstCodePoint(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    if (s.size() >= 3 && (p[0] & 0xF0) == 0xE0)
        return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    return 0;
}

bool StartsKatakana(const std::string& token) {
    const std::uint32_t c = FirstCodePoint(token);
    return c >= 0x30A1 && c <= 0x30FA;
}
bool StartsHiragana(const std::string& token) {
    const std::uint32_t c = FirstCodePoint(token);
    return c >= 0x3041 && c <= 0x3096;
}

std::string ToHiragana(const std::string& katakana) {
    std::string out;
    for (std::size_t i = 0; i < katakana.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(katakana.data() + i);
        if (katakana.size() - i >= 3 && (p[0] & 0xF0) == 0xE0) {
            std::uint32_t c = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            if (c >= 0x30A1 && c <= 0x30F6) c -= 0x60;
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            i += 3;
        } else {
            out.push_back(katakana[i++]);
        }
    }
    return out;
}

// A reading without KANJIDIC's marks: "-" for a prefix or suffix, and what follows "." (the
// kana written after the kanji).
std::string Stem(std::string token) {
    std::string out;
    for (char c : token) {
        if (c == '.') break;
        if (c != '-') out.push_back(c);
    }
    return out;
}

struct Readings {
    std::string inRun, alone;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_kanji_table KANJIDIC OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream raw;
    raw << in.rdbuf();
    const std::string text = EucJpToUtf8(raw.str());
    if (!in || text.empty()) {
        std::fprintf(stderr, "make_kanji_table: cannot read %s as EUC-JP\n", argv[1]);
        return 1;
    }
    std::map<std::uint32_t, Readings> table;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line.substr(0, line.find(" {")));
        std::string kanji, token;
        fields >> kanji;
        std::vector<std::string> on, kun, names;
        bool inNames = false;
        while (fields >> token) {
            if (token == "T1" || token == "T2") inNames = true;
            const std::string plain = token[0] == '-' ? token.substr(1) : token;
            if (StartsKatakana(plain)) {
                on.push_back(ToHiragana(Stem(token)));
            } else if (StartsHiragana(plain)) {
                (inNames ? names : kun).push_back(token);
            }
        }
        Readings r;
        for (const std::string& k : kun)
            if (r.alone.empty() && k.find_first_of(".-") == std::string::npos) r.alone = k;
        if (!on.empty()) r.inRun = on.front();
        if (r.alone.empty()) r.alone = r.inRun;
        if (r.alone.empty() && !kun.empty()) r.alone = Stem(kun.front());
        if (r.alone.empty() && !names.empty()) r.alone = Stem(names.front());
        if (r.inRun.empty()) r.inRun = r.alone;
        const std::uint32_t code = FirstCodePoint(kanji);
        if (code == 0 || r.alone.empty()) continue;
        table[code] = r;
    }

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// Made by conversion/kanjidic/make_kanji_table.cpp from KANJIDIC (EDRDG licence).\n"
           "// For each kanji (kKanjiCodes, in order), kKanjiText from kKanjiOffsets[2i] holds "
           "its\n"
           "// reading in a run of kanji, from kKanjiOffsets[2i + 1] its reading alone, up to the\n"
           "// next offset.\n";
    out << "constexpr std::size_t kKanjiCount = " << table.size() << ";\n";
    out << "constexpr std::uint16_t kKanjiCodes[kKanjiCount] = {";
    std::size_t n = 0;
    for (const auto& [code, r] : table) out << (n++ % 12 ? " " : "\n    ") << code << ",";
    out << "\n};\n";
    out << "constexpr std::uint32_t kKanjiOffsets[2 * kKanjiCount + 1] = {";
    std::uint32_t offset = 0;
    n = 0;
    for (const auto& [code, r] : table) {
        out << (n++ % 8 ? " " : "\n    ") << offset << ", " << offset + r.inRun.size() << ",";
        offset += static_cast<std::uint32_t>(r.inRun.size() + r.alone.size());
    }
    out << "\n    " << offset << "\n};\n";
    // The text as bytes: one string literal this long is more than compilers must take.
    out << "constexpr unsigned char kKanjiText[] = {";
    n = 0;
    for (const auto& [code, r] : table) {
        for (char c : r.inRun + r.alone) {
            out << (n++ % 16 ? " " : "\n    ")
                << static_cast<unsigned>(static_cast<unsigned char>(c)) << ",";
        }
    }
    out << "\n};\n";
    if (!out) {
        std::fprintf(stderr, "make_kanji_table: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
