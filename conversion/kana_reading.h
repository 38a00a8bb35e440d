#pragma once
// Japanese text to its kana reading, over MeCab and the IPA dictionary (UTF-8).
//
// Each word that holds a kanji is replaced by its reading in hiragana (the dictionary's reading
// field, the kana as written, so は stays は and no long-vowel mark is made up); every other word
// and whatever lies between words (spaces, line breaks) is kept as it stands. Katakana that
// CP932 has only as katakana (ヴ, ヵ, ヶ) stay katakana. On top of the dictionary, rules read
// numbers with counters (八本 はっぽん, 二日 ふつか), the repeat mark 々, and the user
// dictionary built with the program adds readings the system dictionary lacks or ranks low.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/reading_segments.h"

namespace MeCab {
class Model;
class Tagger;
class Lattice;
}  // namespace MeCab

class KanaReadingEngine {
public:
    struct Options {
        std::string dictionaryDir;   // the compiled system dictionary (sys.dic, matrix.bin...)
        std::string userDictionary;  // a compiled user dictionary; empty for none; left out
                                     // when it fails CheckedMecabUserDictionary's check
        bool readingRules = true;    // numbers and counters, 々, 十分 as minutes
    };

    // Null when MeCab cannot load the dictionary.
    static std::unique_ptr<KanaReadingEngine> Open(const Options& options);

    // The options the program runs with: the system dictionary at SORONE_MECAB_DICDIR or the
    // IPA dictionary of the system, and the program's user dictionary: SORONE_MECAB_USERDIC
    // (empty for none), else the one in the build tree for a program that runs from its build
    // tree (conversion/build_tree.h), else the installed one only.
    static Options DefaultOptions();

    ~KanaReadingEngine();
    KanaReadingEngine(const KanaReadingEngine&) = delete;
    KanaReadingEngine& operator=(const KanaReadingEngine&) = delete;

    // The reading of utf8, in UTF-8. Bytes that are not valid UTF-8 are passed through.
    std::string Read(std::string_view utf8) const;

    // The same reading cut into segments over utf8 (offsets into utf8, readings in UTF-8): one
    // per word, one per run of text between words, and one for a number read with its counter
    // (二十日) or a kanji read with the repeat mark after it (時々). Their readings put together
    // are Read(utf8); their ranges follow each other and cover utf8.
    std::vector<ReadingSegment> ReadSegments(std::string_view utf8) const;

private:
    KanaReadingEngine(std::unique_ptr<MeCab::Model> model, std::unique_ptr<MeCab::Tagger> tagger,
                      bool readingRules);
    // Appends the reading of utf8 to out and, when segments is not null, its segments.
    void ReadInto(std::string_view utf8, std::string& out,
                  std::vector<ReadingSegment>* segments) const;
    // The same for one line that starts at byte offset of the whole text.
    void ReadLine(MeCab::Lattice* lattice, std::string_view line, std::size_t offset,
                  std::string& out, std::vector<ReadingSegment>* segments) const;
    std::string ReadAlone(std::string_view word) const;

    // The tagger is destroyed before the model it was made from.
    std::unique_ptr<MeCab::Model> m_model;
    std::unique_ptr<MeCab::Tagger> m_tagger;
    bool m_readingRules;
};

// The engine of the program, opened with DefaultOptions on the first call and kept to the end;
// null (on this and every later call) when the dictionary could not be loaded.
const KanaReadingEngine* SharedKanaReadingEngine();
