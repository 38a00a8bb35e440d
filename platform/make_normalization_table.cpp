// Writes the Unicode data that putting text into NFC needs (platform/normalization.cpp), as
// Qt's normalization has it, as C++ tables: the canonical combining class of each code point
// that has one, the full canonical decomposition of each code point that has one, and the pairs
// that compose (Hangul syllables are left out of both: they are worked out).
//
//   sorone_make_normalization_table OUTPUT

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/qt_code_points.h"

namespace {

bool IsHangulSyllable(char32_t c) { return c >= 0xAC00 && c < 0xAC00 + 11172; }

QString FromPoints(const std::vector<char32_t>& points) {
    return QStringFromCodePoints({points.data(), points.size()});
}

std::vector<char32_t> ToPoints(const QString& s) {
    std::vector<char32_t> points;
    for (const char32_t c : s.toUcs4()) points.push_back(c);
    return points;
}

struct Pair {
    char32_t first, second, composite;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sorone_make_normalization_table OUTPUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<std::pair<char32_t, int>> classes;
    std::vector<std::pair<char32_t, std::vector<char32_t>>> decompositions;
    std::vector<Pair> pairs;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (const int ccc = QChar::combiningClass(c)) classes.emplace_back(c, ccc);
        if (IsHangulSyllable(c)) continue;
        const std::vector<char32_t> one{c};
        const QString text = FromPoints(one);
        const std::vector<char32_t> nfd = ToPoints(text.normalized(QString::NormalizationForm_D));
        if (nfd == one) continue;
        decompositions.emplace_back(c, nfd);
        // A character that NFC keeps and that decomposes into more than one is a composite: the
        // pair it is made of is found as the character that the rest of its decomposition
        // composes to and the one mark left out, checked by composing them.
        if (nfd.size() < 2 || text.normalized(QString::NormalizationForm_C) != text) continue;
        bool found = false;
        for (std::size_t j = nfd.size(); j-- > 0 && !found;) {
            std::vector<char32_t> rest = nfd;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(j));
            const std::vector<char32_t> first =
                ToPoints(FromPoints(rest).normalized(QString::NormalizationForm_C));
            if (first.size() != 1) continue;
            const std::vector<char32_t> both{first[0], nfd[j]};
            if (ToPoints(FromPoints(both).normalized(QString::NormalizationForm_C)) != one)
                continue;
            pairs.push_back({first[0], nfd[j], c});
            found = true;
        }
        if (!found) {
            std::fprintf(stderr, "sorone_make_normalization_table: no pair for U+%04X\n",
                         static_cast<unsigned>(c));
            return 1;
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });

    std::fputs("// Made by sorone_make_normalization_table from Qt's Unicode data: do not edit.\n",
               out);
    std::fputs("constexpr CombiningClass kCombiningClasses[] = {\n", out);
    for (const auto& [c, ccc] : classes)
        std::fprintf(out, "{0x%04X, %d},\n", static_cast<unsigned>(c), ccc);
    std::fputs("};\n", out);
    std::fputs("constexpr char32_t kDecomposed[] = {\n", out);
    std::size_t offset = 0;
    std::vector<std::size_t> offsets;
    for (const auto& [c, nfd] : decompositions) {
        offsets.push_back(offset);
        for (const char32_t d : nfd) std::fprintf(out, "0x%04X,", static_cast<unsigned>(d));
        std::fputc('\n', out);
        offset += nfd.size();
    }
    std::fputs("};\n", out);
    std::fputs("constexpr Decomposition kDecompositions[] = {\n", out);
    for (std::size_t i = 0; i < decompositions.size(); ++i)
        std::fprintf(out, "{0x%04X, %zu, %zu},\n", static_cast<unsigned>(decompositions[i].first),
                     offsets[i], decompositions[i].second.size());
    std::fputs("};\n", out);
    std::fputs("constexpr Composition kCompositions[] = {\n", out);
    for (const Pair& p : pairs)
        std::fprintf(out, "{0x%04X, 0x%04X, 0x%04X},\n", static_cast<unsigned>(p.first),
                     static_cast<unsigned>(p.second), static_cast<unsigned>(p.composite));
    std::fputs("};\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}
