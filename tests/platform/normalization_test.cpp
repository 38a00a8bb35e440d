// NFC from the build-time tables, checked against Qt's normalization (from which the tables are
// made): every code point alone, every base letter with every combining mark, marks out of
// order and several together, and the Hangul syllables' jamo.

#include "platform/normalization.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QList>
#include <QString>
#include <string>
#include <vector>

#include "platform/qt_code_points.h"

namespace {

QString ToQString(std::u32string_view points) { return QStringFromCodePoints(points); }

std::u32string QtNfc(std::u32string_view points) {
    std::u32string out;
    const QString nfc = ToQString(points).normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < nfc.size(); ++i) {
        const char16_t u = nfc[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < nfc.size() && nfc[i + 1].isLowSurrogate())
            out.push_back(QChar::surrogateToUcs4(u, nfc[++i].unicode()));
        else
            out.push_back(u);
    }
    return out;
}

std::string Hex(std::u32string_view points) {
    std::string s;
    char buf[16];
    for (const char32_t c : points) {
        std::snprintf(buf, sizeof buf, "%s%04X", s.empty() ? "" : " ", static_cast<unsigned>(c));
        s += buf;
    }
    return s;
}

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

TEST(NormalizeToNfc, EveryCodePointAloneAsQtNormalizesIt) {
    int checked = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (IsSurrogate(c)) continue;
        const std::u32string one(1, c);
        const std::u32string expected = QtNfc(one);
        ASSERT_EQ(NormalizeToNfc(one), expected) << Hex(one);
        ASSERT_EQ(CanonicalCombiningClass(c), QChar::combiningClass(c)) << Hex(one);
        ++checked;
    }
    EXPECT_EQ(checked, 0x110000 - 0x800);
}

TEST(NormalizeToNfc, EachDecomposableCharacterRebuiltFromItsDecomposition) {
    // The decomposition of every character Qt decomposes, composed again; and the composite
    // followed by each mark of the common combining block.
    int composites = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (IsSurrogate(c)) continue;
        const std::u32string one(1, c);
        const QString nfd = ToQString(one).normalized(QString::NormalizationForm_D);
        if (nfd == ToQString(one)) continue;
        std::u32string decomposed;
        for (const char32_t d : nfd.toUcs4()) decomposed.push_back(d);
        ASSERT_EQ(NormalizeToNfc(decomposed), QtNfc(decomposed)) << Hex(decomposed);
        for (char32_t mark = 0x300; mark < 0x370; ++mark) {
            const std::u32string withMark = one + mark;
            ASSERT_EQ(NormalizeToNfc(withMark), QtNfc(withMark)) << Hex(withMark);
        }
        ++composites;
    }
    EXPECT_GT(composites, 2000);
}

TEST(NormalizeToNfc, BasesWithMarksInEveryOrderAsQtNormalizesThem) {
    const std::vector<char32_t> bases = {U'a',  U'e',  U'o',  U'u',  U'A',  U'S',  U'ω',  U'и',
                                         U'か', U'ハ', U'う', U'ウ', U'ゝ', U'ヽ', U'日', 0x1100};
    const std::vector<char32_t> marks = {0x300, 0x301, 0x302, 0x303,  0x308,  0x30A,  0x323,
                                         0x327, 0x328, 0x345, 0x3099, 0x309A, 0x1161, 0x11A8};
    for (const char32_t base : bases)
        for (const char32_t m1 : marks)
            for (const char32_t m2 : marks) {
                const std::u32string text{base, m1, m2};
                ASSERT_EQ(NormalizeToNfc(text), QtNfc(text)) << Hex(text);
                const std::u32string marksFirst{m1, base, m2, m1};
                ASSERT_EQ(NormalizeToNfc(marksFirst), QtNfc(marksFirst)) << Hex(marksFirst);
            }
}

TEST(NormalizeToNfc, KnownCompositionsAndBlockedMarks) {
    struct Case {
        std::u32string in, out;
    };
    const Case cases[] = {
        {U"か\u3099", U"が"},
        {U"ハ\u309a", U"パ"},
        {U"\u1100\u1161\u11a8", U"각"},  // jamo into a syllable with a final
        {U"가\u11a8", U"각"},            // a syllable with no final takes one
        {U"각\u11a8", U"각\u11a8"},      // one that has a final takes no other
        {U"e\u0323\u0302", U"ệ"},        // below before above
        {U"e\u0302\u0323", U"ệ"},        // the same, reordered first
        {U"a\u0301\u0301", U"á\u0301"},  // the second mark of one class is blocked
        {U"\u0301a", U"\u0301a"},        // a mark with no starter before it
        {U"\u212b", U"Å"},               // a singleton decomposition
        {U"\u0958", U"\u0915\u093c"},    // excluded from composition
        {U"", U""},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeToNfc(c.in), c.out) << Hex(c.in);
}

}  // namespace
