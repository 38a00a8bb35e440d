#pragma once
// Readings of single kanji, for the kanji that no dictionary word covers (an unknown word, a
// word without a reading, a kanji that a split leaves on its own). The table is KANJIDIC's,
// compiled into the program at build time: every kanji of JIS X 0208 is in it.

#include <optional>
#include <string>
#include <string_view>

struct KanjiReadings {
    std::string_view inRun;  // within a run of two or more kanji: its first on'yomi (hiragana)
    std::string_view alone;  // on its own: its most common reading (a kun'yomi that is a whole
                             // word where it has one, else its on'yomi)
};

// The readings of c; empty when the table does not hold c.
std::optional<KanjiReadings> LookUpKanji(char32_t c);

// utf8 with every kanji that the table holds replaced by its reading: in a run of two or more
// such kanji each by its on'yomi (爆睡 ばくすい), alone by its most common reading (丼 どんぶり).
// Everything else is kept as it stands.
std::string ReadKanjiFromTable(std::string_view utf8);
