#pragma once
// The choice among MeCab's best paths through a line: each path is read by the rules, and the
// reading whose features weigh most is taken. The weights are a small linear model learned from
// a corpus of sentences with human readings (conversion/choice/, its tool and its data), compiled
// in at build time; a dictionary without weights keeps MeCab's first path.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "conversion/reading_rules.h"

// What the choice weighs of one reading of a line, by one of MeCab's best paths, against the
// reading of MeCab's best path and that of the other dictionary (a second opinion: UniDic's for
// the IPA dictionary and the other way round).
struct PathEvidence {
    int rank = 0;          // of the path among MeCab's (0 for the best)
    double costAbove = 0;  // how much more it costs than the best, in thousands of MeCab's cost
    std::string_view reading, first;        // the line's reading by this path and by the best
    std::string_view second;                // the other dictionary's reading; empty for none
    std::size_t words = 0, firstWords = 0;  // how many words this path and the best cut it into
};
// The features of a path's reading: none for the best path (it weighs 0), and for another the
// kind of each: "p:" (another path at all), its rank ("r:1", "r:2", "r:3" for 3-4, "r:5" beyond),
// how much more it costs ("g:0" below 0.5, "g:1" below 1, "g:2" below 2, "g:4" below 4, "g:+"),
// how the second opinion reads the line ("o:same" as this path, "o:first" as the best,
// "o:nearer" nearer this path than the best in characters to change, "o:further"), how many
// characters it changes ("d:1", "d:2", "d:+"), whether it cuts the line into as many words as the
// best ("n:same"), more ("n:more") or fewer ("n:fewer"), and whether it changes only a voiced kana
// for its unvoiced one or back ("v:"). They tell of no word, so that what is learned of them holds
// on text the weights were not learned from.
std::vector<std::string> PathFeatures(const PathEvidence& evidence);

// A stretch of a line whose reading MeCab's best path settles so that no other path may read it
// otherwise: a word the user dictionary has (by its spelling), or a word a rule read otherwise
// than the dictionary does, with the words a rule read together with it. start and end are byte
// offsets of the line, from the first word's surface to the last's end.
struct SettledSpan {
    std::size_t start = 0, end = 0;
    std::string reading;
    bool operator==(const SettledSpan&) const = default;
};
// The settled stretches of a path's words (read by the rules), whose surfaces point into the
// line at begin; userSpelling tells whether the user dictionary has a spelling.
std::vector<SettledSpan> SettledSpans(const std::vector<Word>& words, const char* begin,
                                      const std::function<bool(std::string_view)>& userSpelling);
// Whether a path's words read every one of settled as it is: cut where it starts and ends,
// and read alike between.
bool KeepsSettled(const std::vector<Word>& words, const char* begin,
                  const std::vector<SettledSpan>& settled);

// The number of characters to insert, delete or replace to make a into b.
std::size_t EditDistance(std::u32string_view a, std::u32string_view b);

// The weights of one dictionary's choice; empty for a dictionary that has none.
class ReadingChoiceModel {
public:
    static const ReadingChoiceModel& Unidic();
    static const ReadingChoiceModel& Ipa();

    bool Empty() const { return m_size == 0; }
    // Whether the model weighs whole paths (any feature but the tied readings' below: those of
    // PathFeatures).
    bool WeighsPaths() const { return m_weighsPaths; }

    // Where a word stands, as the tied readings weigh it: the words before and after it ("^"
    // for the line's edge or a space) and the kind of the word before ("number", "noun",
    // "other"; "^" at the edge).
    struct TiedContext {
        std::string_view before, after, beforeKind;
    };
    // The weight of a reading (in katakana) of a spelling among the dictionary's entries of that
    // spelling that join to their neighbours alike: MeCab weighs only their own costs there,
    // never the context, so it reads one of them wherever the spelling stands. The weight is
    // the sum of the reading's own (t:SPELLING/READING) and that of each thing around it
    // (t:SPELLING/READING<BEFORE, >AFTER, <@KIND, the last not at the edge); the reading that
    // weighs most is taken, and one that weighs no more than 0 never displaces MeCab's.
    double TiedWeight(std::string_view surface, std::string_view reading,
                      const TiedContext& context) const;
    // The features of a reading of a spelling in context that TiedWeight sums.
    static std::vector<std::string> TiedFeatures(std::string_view surface, std::string_view reading,
                                                 const TiedContext& context);
    // Whether the model has a tied reading for surface at all (a quick test before the lattice
    // is searched for the entries that tie with it).
    bool HasTied(std::string_view surface) const;
    static constexpr std::string_view kTiedFeature = "t:";
    // The sum of the weights of features (a feature the model does not know weighs nothing),
    // and costAbove (how much more the path costs than MeCab's best) times the weight of the
    // feature kCostFeature.
    double Score(const std::vector<std::string>& features, double costAbove) const;
    static constexpr const char* kCostFeature = "c:";
    // How much more than MeCab's best a path may cost and be taken: no more than kReachFeature's
    // weight (where the model has it), and little enough that it still weighs more than 0 with
    // the most that PathFeatures can give it (one feature of each kind: the letters before
    // ":"). A path that costs more is never taken, nor any after it. Infinite when neither
    // bounds it.
    double ReachableCost() const { return m_reachableCost; }
    static constexpr const char* kReachFeature = "reach:";

    struct Weight {
        const char* feature;
        float weight;
    };
    // Whether the user dictionary read beside the dictionary has an entry of spelling.
    bool UserSpelling(std::string_view spelling) const {
        return std::binary_search(m_userSpellings.begin(), m_userSpellings.end(), spelling);
    }

    // weights sorted by feature (as strcmp orders them), size entries; userSpellings those of
    // the user dictionary, in any order.
    ReadingChoiceModel(const Weight* weights, std::size_t size,
                       std::vector<std::string_view> userSpellings = {});

private:
    // The first weight whose feature is not below key.
    const Weight* LowerBound(std::string_view key) const;

    const Weight* m_weights;
    std::size_t m_size;
    bool m_weighsPaths = false;
    double m_reachableCost = 0;
    std::unordered_set<std::string_view> m_tiedSurfaces;  // the spellings of the t: features
    // A bit for each of those spellings (TiedFilterBit): a word whose bit is unset has no tied
    // reading, told at one look instead of hashing the whole surface.
    std::array<std::uint64_t, 16> m_tiedFilter{};
    std::vector<std::string_view> m_userSpellings;  // sorted
};
