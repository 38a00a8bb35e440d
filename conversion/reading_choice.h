#pragma once
// The choice among MeCab's best paths through a line: each path is read by the rules, and the
// reading whose features weigh most is taken. The weights are a small linear model learned from
// a corpus of sentences with human readings (conversion/choice/, its tool and its data), compiled
// in at build time; a dictionary without weights keeps MeCab's first path.

#include <string>
#include <vector>

#include "conversion/reading_rules.h"

// The features of a line read as words, the path being MeCab's rank-th best (0 for the best):
// each word that holds a kanji with its reading, alone and with the word before and after it,
// and the rank.
std::vector<std::string> ChoiceFeatures(const std::vector<Word>& words, int rank);

// The weights of one dictionary's choice; empty for a dictionary that has none.
class ReadingChoiceModel {
public:
    static const ReadingChoiceModel& Unidic();
    static const ReadingChoiceModel& Ipa();

    bool Empty() const { return m_size == 0; }
    // The sum of the weights of features (a feature the model does not know weighs nothing),
    // and costAbove (how much more the path costs than MeCab's best) times the weight of the
    // feature kCostFeature.
    double Score(const std::vector<std::string>& features, double costAbove) const;
    static constexpr const char* kCostFeature = "c:";

    struct Weight {
        const char* feature;
        float weight;
    };
    // weights sorted by feature (as strcmp orders them), size entries.
    ReadingChoiceModel(const Weight* weights, std::size_t size)
        : m_weights(weights), m_size(size) {}

private:
    const Weight* m_weights;
    std::size_t m_size;
};
