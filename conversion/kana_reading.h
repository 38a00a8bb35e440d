#pragma once
// Japanese text to its kana reading, over MeCab and one of two dictionaries: UniDic (its kana
// field) when it is installed, else the IPA dictionary (UTF-8; its reading field).
//
// Each word that holds a kanji is replaced by its reading in hiragana (the dictionary's reading
// field, the kana as written, so は stays は and no long-vowel mark is made up); every other word
// and whatever lies between words (spaces, line breaks) is kept as it stands. Katakana that
// CP932 has only as katakana (ヴ, ヵ, ヶ) stay katakana. On top of the dictionary, rules read
// numbers with counters (八本 はっぽん, 二日 ふつか), the repeat mark 々, a kanji after a word
// MeCab guessed as a suffix, words that voice as the head of a compound (誕生日, 腕時計), 山
// after a place, the は row after っ, and the user
// dictionary built with the program adds readings the IPA dictionary lacks or ranks low. A kanji
// that no word of the dictionary reads is read from the kanji table (conversion/kanji_reading.h).

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/reading_choice.h"
#include "conversion/reading_rules.h"
#include "conversion/reading_segments.h"

namespace MeCab {
class Model;
class Tagger;
class Lattice;
}  // namespace MeCab
struct mecab_node_t;

class ReadingChoiceModel;

class KanaReadingEngine {
public:
    enum class Dictionary { Ipa, Unidic };

    struct Options {
        Dictionary dictionary = Dictionary::Ipa;  // how to read its words' features
        std::string dictionaryDir;   // the compiled system dictionary (sys.dic, matrix.bin...)
        std::string userDictionary;  // a user dictionary compiled for that dictionary; empty for
                                     // none; left out when it fails CheckedMecabUserDictionary's
                                     // check
        bool readingRules = true;    // the rules above, and the kanji table
        bool choice = true;  // with the rules: choose among MeCab's best paths, and among the
                             // dictionary's entries of one spelling that tie, by the weights of
                             // conversion/reading_choice.h, where the dictionary has them
        // The other dictionary, whose reading of a line is a second opinion the choice among
        // MeCab's paths weighs (where the dictionary has weights for paths); null for none.
        std::shared_ptr<const Options> secondOpinion;
    };

    // Null when MeCab cannot load the dictionary, when its files fail
    // CheckMecabSystemDictionary (the verdict kept in MecabDictionaryCheckCacheFile), or when its
    // words are not in the format options.dictionary names; the last two say so in one line on
    // stderr, once per process.
    static std::unique_ptr<KanaReadingEngine> Open(const Options& options);
    // The first of choices that opens; null when none does.
    static std::unique_ptr<KanaReadingEngine> OpenFirst(const std::vector<Options>& choices);

    // The options the program runs with: the system dictionary at SORONE_MECAB_DICDIR or the
    // IPA dictionary of the system, and the program's user dictionary: SORONE_MECAB_USERDIC
    // (empty for none), else the one in the build tree for a program that runs from its build
    // tree (conversion/build_tree.h), else the installed one only.
    static Options DefaultOptions();

    // The dictionaries to try, in order: UniDic at unidicDir (with the program's user dictionary
    // for UniDic beside ipa's), then the IPA dictionary as ipa gives it; the IPA dictionary first
    // when forced is "ipadic" (forced "unidic", or anything else, keeps UniDic first). A dictionary
    // that is missing or does not load is passed over.
    static std::vector<Options> DictionaryChoices(std::string_view forced,
                                                  const std::string& unidicDir, const Options& ipa);
    // The choices the program makes: forced by SORONE_DICTIONARY (unidic or ipadic; any other
    // value is ignored with one line on stderr), UniDic at
    // SORONE_UNIDIC_DICDIR or where the system installs it, the IPA dictionary of
    // DefaultOptions.
    static std::vector<Options> DefaultChoices();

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

    // One reading of a line (a piece of text without a line break) by one of MeCab's best paths,
    // as the choice among them weighs it (PathEvidence).
    struct Candidate {
        std::string reading;
        int rank = 0;           // of the path among MeCab's, 0 for the best
        double costAbove = 0;   // how much more the path costs than MeCab's best (in thousands)
        std::size_t words = 0;  // how many words the path cuts the line into
    };
    // The readings of line by MeCab's best paths in their order, with the rules as the options
    // say; a reading that a better path gave already is left out, and so is one that reads
    // otherwise what the best path settles (SettledSpans, conversion/reading_choice.h).
    std::vector<Candidate> ReadCandidates(std::string_view line) const;

    // Whether the engine chooses among MeCab's paths or tied entries: the options ask for it
    // and the dictionary has weights for it.
    bool Chooses() const;

    // A word of MeCab's first path through a line that the dictionary has in other entries of
    // the same spelling that join to their neighbours alike (the same connection ids), so that
    // MeCab chooses among them by their own costs only: what each of those readings makes of
    // the line. The choice's weights are learned from these (conversion/choice/).
    struct TiedWord {
        std::string surface;
        std::string reading;                    // the reading of the entry taken (katakana)
        std::string before, after, beforeKind;  // as ReadingChoiceModel::TiedContext
        std::vector<std::pair<std::string, std::string>> others;  // a reading, the line's reading
    };
    std::vector<TiedWord> TiedWords(std::string_view line) const;

    // The engine of the other dictionary whose reading the choice among paths weighs; null when
    // it has none (the options name none, it does not open, or the choice weighs no paths).
    const KanaReadingEngine* SecondOpinion() const { return m_second.get(); }

    // The dictionary's name: "UniDic" or "IPA dictionary".
    const char* DictionaryName() const;

    // The files of the system dictionary that MeCab maps and reads while it converts (the
    // connection matrix, the words, the character classes, the unknown words).
    // The user dictionary is not among them: it was read whole when it was checked.
    std::vector<std::string> DictionaryFiles() const;

private:
    KanaReadingEngine(std::unique_ptr<MeCab::Model> model, std::unique_ptr<MeCab::Tagger> tagger,
                      const Options& options);
    // Appends the reading of utf8 to out and, when segments is not null, its segments.
    void ReadInto(std::string_view utf8, std::string& out,
                  std::vector<ReadingSegment>* segments) const;
    // The words of the lattice's current path through line, read by the rules (or plainly, with
    // the rules off); returns where the last word ends in line. cost, when not null, gets the
    // path's cost as MeCab weighs it.
    // swap, when not null, puts another entry in the place of the word at its byte offset.
    struct Swap {
        std::size_t start;
        const mecab_node_t* node;
    };
    std::size_t PathWords(const MeCab::Lattice* lattice, std::string_view line,
                          std::vector<Word>& words, long* cost = nullptr,
                          const Swap* swap = nullptr) const;
    // Whether another path through the lattice (parsed for MeCab's best path alone) may cost
    // less than reach (in thousands, as Candidate::costAbove) more than the best and read the
    // line otherwise. A path is passed over whose last word off the best path holds no kanji
    // (it is read as written) or is another entry of the spelling and reading of the best
    // path's word there (of another kind of word): such words tell of what a word is, not of
    // how it is read.
    bool MayReadOtherwise(const MeCab::Lattice* lattice, double reach) const;
    // The cost of the lattice's current path as MeCab weighs it.
    long PathCost(const MeCab::Lattice* lattice) const;
    struct TiedEntry {
        const mecab_node_t* node;
        std::string reading;  // the format's (katakana)
    };
    // The entries of the dictionary at start that tie with node: the same length and
    // connection ids, another reading; node first. Each is described once.
    std::vector<TiedEntry> TiedEntries(const MeCab::Lattice* lattice, std::size_t start,
                                       const mecab_node_t* node) const;
    // The entry at start that the choice's tied weights take in place of node (node when none
    // weighs more than its own).
    // Where node (a word of MeCab's path) stands.
    ReadingChoiceModel::TiedContext TiedContextOf(const mecab_node_t* node) const;
    const mecab_node_t* TiedChoice(const MeCab::Lattice* lattice, std::size_t start,
                                   const mecab_node_t* node) const;
    // MeCab's best paths through line, read by the rules in their order (the lattice parsed for
    // them), up to the first that costs reach (in thousands) more than the best; a reading that
    // a better path gave already is left out, and so is a path that reads otherwise what the best
    // settles (SettledSpans: a user dictionary's word, a word a rule read).
    struct Path {
        std::vector<Word> words;
        std::size_t end = 0;  // as PathWords returns it
        std::string reading;
        int rank = 0;
        double costAbove = 0;
    };
    std::vector<Path> Paths(MeCab::Lattice* lattice, std::string_view line, double reach) const;
    // MeCab's parse of sentence, its best path only or its best paths one by one (Lattice::next).
    bool Parse(MeCab::Lattice* lattice, const std::string& sentence, bool nbest) const;
    // Whether line is read by the choice among paths: it holds a kanji, and the engine has
    // weights for paths and a second opinion.
    bool Chooses(std::string_view line) const;
    // The lattices a reading reuses from line to line: the engine's own, and the second
    // opinion's (taken from m_secondLattices when first wanted, and given back).
    struct Lattices {
        MeCab::Lattice* own;
        std::unique_ptr<MeCab::Lattice> second;
    };
    // What reading one line needs besides the lattices, kept from one line to the next of a text
    // so that its room is taken once.
    struct LineBuffers {
        std::string sentence;     // the line as MeCab is given it
        std::vector<Word> words;  // the words of the path read
    };
    // The same for one line that starts at byte offset of the whole text.
    void ReadLine(Lattices& lattices, LineBuffers& buffers, std::string_view line,
                  std::size_t offset, std::string& out,
                  std::vector<ReadingSegment>* segments) const;
    // A word of one kanji right after a word MeCab guessed, with nothing between, is the suffix
    // that the dictionary has for it when it has one (ポポロフ中 ちゅう, not なか): MeCab knows
    // nothing of how a word it made up joins on. description becomes that suffix's (the one of
    // lowest cost) unless it already is a suffix or a counter, or a suffix follows (爺さん).
    // start: the word's byte offset in the lattice's sentence.
    void SuffixAfterGuessedWord(const MeCab::Lattice* lattice, std::size_t start,
                                const mecab_node_t* node, WordDescription& description) const;
    // A word of two or more characters that stands alone on its line, with nothing around it to
    // tell what it is, is the common word that the dictionary has of the same spelling (宇宙
    // うちゅう, 出口 でぐち) rather than a person's name (そら, いでぐち), which the dictionaries
    // rank first for a word out of context; a lone kanji is as often a name as a word (翔, 明).
    // description becomes that word's (the one of lowest cost) when it is a name and the
    // dictionary has such a word. start: the word's byte offset.
    void CommonWordForLoneName(const MeCab::Lattice* lattice, std::size_t start,
                               const mecab_node_t* node, WordDescription& description) const;
    // word when the dictionary has it as one word.
    std::optional<WordDescription> LookUpAlone(std::string_view word) const;
    // word as the dictionary reads it as a counter after a number; empty when it does not.
    std::optional<WordDescription> LookUpCounter(std::string_view word) const;

    // The tagger is destroyed before the model it was made from.
    std::unique_ptr<MeCab::Model> m_model;
    std::unique_ptr<MeCab::Tagger> m_tagger;
    const DictionaryFormat* m_format;
    std::string m_dictionaryDir;
    bool m_readingRules;
    bool m_choice;
    const ReadingChoiceModel* m_choiceModel;
    bool m_tiedChoice;                            // the choice is on and has weights
    std::unique_ptr<KanaReadingEngine> m_second;  // see SecondOpinion
    // The second opinion's lattices that no reading holds now (one made with it, more when
    // readings on several threads want one at once), so that a reading makes none.
    mutable std::mutex m_secondMutex;
    mutable std::vector<std::unique_ptr<MeCab::Lattice>> m_secondLattices;
    // What LookUpCounter and LookUpAlone found, kept so that a word is parsed on its own once.
    struct LookUpMemo;
    std::unique_ptr<LookUpMemo> m_memo;
    // Puts into description that of a word of MeCab's path, as m_format->Describe gives it,
    // kept by its entry's feature string (which stays where MeCab mapped it while the engine
    // lives), so that a word read again is not parsed again. The caller holds the memo's mutex.
    void DescribeInto(const mecab_node_t* node, bool known, WordDescription& description) const;
    struct DescriptionMemo;
    std::unique_ptr<DescriptionMemo> m_descriptions;
    // Lattices that ReadInto is done with, for the next call to take (making one costs more than
    // reading a short line).
    struct LatticePool;
    std::unique_ptr<LatticePool> m_lattices;
    DictionaryLookUps m_lookUps;  // LookUpCounter and LookUpAlone through m_memo, for the rules
};
