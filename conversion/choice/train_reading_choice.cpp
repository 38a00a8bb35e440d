// Learns the weights of the choice among MeCab's best paths (conversion/reading_choice.h) from a
// set of sentences with human readings, and writes them as the weights file that the program
// compiles in. Only the development half of the set is read: the sentences whose ID has an even
// number; the odd half stays unseen, for the figures that reading_accuracy reports.
//
// The model is linear over the features of each path's reading; it is learned as an averaged
// perceptron: for each sentence whose right reading is among the paths, when the weights prefer
// another reading, the right one's features gain and the other's lose one; the weights written
// are the average over every step of every round.
//
//   train_reading_choice --dictionary unidic|ipadic [--rounds N] [--features KINDS] SET OUTPUT
//   train_reading_choice --dictionary unidic|ipadic [--rounds N] [--features KINDS] --validate SET
//     (KINDS: the letters of the kinds of feature learned, ckwba for all; c is the cost)
//     (SET: tests/conversion/data/jsut_basic5000_kana.txt; OUTPUT: conversion/choice/weights_*.tsv)

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "conversion/choice/reading_sets.h"
#include "conversion/kana_reading.h"
#include "conversion/reading_choice.h"

namespace {

struct Example {
    std::vector<std::vector<std::string>> features;  // of each candidate, MeCab's order
    std::size_t right;                               // the candidate that reads right
    long number;                                     // the sentence's ID
    std::vector<double> costs;                       // of each candidate above the first
};

struct Weights {
    std::unordered_map<std::string, double> now, sum;  // sum: for the average
    long step = 1;

    double Score(const std::vector<std::string>& features, double cost) const {
        const auto c = now.find(ReadingChoiceModel::kCostFeature);
        double score = c == now.end() ? 0 : c->second * cost;
        for (const std::string& f : features) {
            const auto at = now.find(f);
            if (at != now.end()) score += at->second;
        }
        return score;
    }
    void Add(const std::vector<std::string>& features, double cost, double by) {
        now[ReadingChoiceModel::kCostFeature] += by * cost;
        sum[ReadingChoiceModel::kCostFeature] += by * cost * static_cast<double>(step);
        for (const std::string& f : features) {
            now[f] += by;
            sum[f] += by * static_cast<double>(step);
        }
    }
    // The average of the weights over every step: now less what was added late.
    std::map<std::string, double> Average() const {
        std::map<std::string, double> out;
        for (const auto& [f, w] : now) {
            const double average = w - sum.at(f) / static_cast<double>(step);
            if (average > 1e-6 || average < -1e-6) out[f] = average;
        }
        return out;
    }
};

// The candidate the weights choose: the one that weighs most, MeCab's first on a tie.
std::size_t Choose(const Weights& weights, const Example& e) {
    std::size_t best = 0;
    double bestScore = weights.Score(e.features[0], e.costs[0]);
    for (std::size_t k = 1; k < e.features.size(); ++k) {
        const double score = weights.Score(e.features[k], e.costs[k]);
        if (score > bestScore) {
            bestScore = score;
            best = k;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dictionary, set, output;
    int rounds = 5;
    bool validate = false;
    std::string kinds = "ckwba";
    int minCount = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dictionary") == 0 && i + 1 < argc)
            dictionary = argv[++i];
        else if (std::strcmp(argv[i], "--min-count") == 0 && i + 1 < argc)
            minCount = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--validate") == 0)
            validate = true;
        else if (std::strcmp(argv[i], "--features") == 0 && i + 1 < argc)
            kinds = argv[++i];
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (set.empty())
            set = argv[i];
        else
            output = argv[i];
    }
    if ((dictionary != "unidic" && dictionary != "ipadic") || set.empty() ||
        (output.empty() && !validate) || rounds < 1) {
        std::fprintf(stderr,
                     "usage: train_reading_choice --dictionary unidic|ipadic [--rounds N] SET "
                     "OUTPUT\n");
        return 2;
    }
    std::unique_ptr<KanaReadingEngine> engine;
    std::vector<SetSentence> sentences;
    int withDigits = 0;
    if (!OpenForLearning(dictionary, true, set, engine, sentences, withDigits)) return 1;

    std::vector<Example> examples;
    int development = 0, firstRight = 0, spaced = 0;
    for (const SetSentence& s : sentences) {
        const long number = IdNumber(s.id);
        if (number < 0 || number % 2 != 0) continue;  // the development half only
        ++development;
        // The program reads a piece between spaces on its own: such a sentence is no one choice.
        if (s.text.find_first_of(" \t\n") != std::string::npos ||
            s.text.find("\u3000") != std::string::npos) {
            ++spaced;
            continue;
        }
        const std::vector<KanaReadingEngine::Candidate> candidates = engine->ReadCandidates(s.text);
        Example e{{}, std::string::npos, number, {}};
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (e.right == std::string::npos &&
                AsTheSetWrites(s, candidates[k].reading) == s.expected)
                e.right = e.features.size();
            e.features.push_back(candidates[k].features);
            e.costs.push_back(candidates[k].costAbove);
        }
        if (e.right == 0) ++firstRight;
        examples.push_back(std::move(e));
    }
    std::printf(
        "%s, %d sentences of the development half (%d with spaces left out): MeCab's "
        "first path right %d, the right reading among other paths %zu\n",
        engine->DictionaryName(), development, spaced, firstRight,
        static_cast<std::size_t>(std::count_if(
            examples.begin(), examples.end(),
            [](const Example& e) { return e.right > 0 && e.right < e.features.size(); })));
    // Only the features whose kind (the letter before ":") is among kinds are learned.
    for (Example& e : examples) {
        if (kinds.find('c') == std::string::npos) e.costs.assign(e.costs.size(), 0.0);
        for (std::vector<std::string>& features : e.features)
            std::erase_if(features, [&kinds](const std::string& f) {
                return kinds.find(f[0]) == std::string::npos;
            });
    }
    // --validate: learn from half the development half (IDs 0 modulo 4) and count what the
    // weights choose right on the other (2 modulo 4), to compare features and rounds.
    std::vector<Example> validation;
    if (validate) {
        for (Example& e : examples)
            if (e.number % 4 == 2) validation.push_back(std::move(e));
        std::erase_if(examples, [](const Example& e) { return e.number % 4 == 2; });
    }
    // A feature seen in fewer than minCount sentences of those learned from is left out: one
    // sentence's words tell of that sentence, not of the language.
    if (minCount > 1) {
        std::unordered_map<std::string, int> seen;
        for (const Example& e : examples) {
            std::vector<std::string> all;
            for (const std::vector<std::string>& features : e.features)
                all.insert(all.end(), features.begin(), features.end());
            std::sort(all.begin(), all.end());
            all.erase(std::unique(all.begin(), all.end()), all.end());
            for (const std::string& f : all) ++seen[f];
        }
        const auto rare = [&seen, minCount](const std::string& f) {
            const auto at = seen.find(f);
            return at == seen.end() || at->second < minCount;
        };
        for (Example& e : examples)
            for (std::vector<std::string>& features : e.features) std::erase_if(features, rare);
    }
    // A sentence with one reading, or none right, teaches nothing.
    std::erase_if(examples, [](const Example& e) {
        return e.features.size() < 2 || e.right >= e.features.size();
    });

    Weights weights;
    std::mt19937 shuffle(19);
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(examples.begin(), examples.end(), shuffle);
        int wrong = 0;
        for (const Example& e : examples) {
            const std::size_t chosen = Choose(weights, e);
            if (chosen != e.right) {
                ++wrong;
                weights.Add(e.features[e.right], e.costs[e.right], 1);
                weights.Add(e.features[chosen], e.costs[chosen], -1);
            }
            ++weights.step;
        }
        std::printf("round %d: %d of %zu chosen wrong while learning\n", round + 1, wrong,
                    examples.size());
    }

    if (validate) {
        Weights learned;
        for (const auto& [f, w] : weights.Average()) learned.now[f] = w;
        int first = 0, chosen = 0;
        for (const Example& e : validation) {
            first += e.right == 0;
            chosen += e.right < e.features.size() && Choose(learned, e) == e.right;
        }
        std::printf("validation: %zu sentences, MeCab's first path right %d, the choice right %d\n",
                    validation.size(), first, chosen);
        return 0;
    }
    const std::map<std::string, double> average = weights.Average();
    std::ofstream out(output);
    out << "# The weights of the choice among MeCab's best paths with " << engine->DictionaryName()
        << " (conversion/reading_choice.h):\n"
        << "# a feature and its weight a line. Learned by conversion/choice/train_reading_choice"
           " --rounds "
        << rounds << "\n"
        << "# from the development half (even IDs) of jsut-label's BASIC5000 readings\n"
        << "# (tests/conversion/data/jsut_basic5000_kana.txt; https://github.com/sarulab-speech/"
           "jsut-label),\n"
        << "# which are under CC BY-SA 4.0. The weights are derived from them and are under CC "
           "BY-SA 4.0 too.\n";
    for (const auto& [feature, weight] : average) {
        char number[32];
        std::snprintf(number, sizeof number, "%.4g", weight);
        out << feature << '\t' << number << '\n';
    }
    std::printf("%zu weights written to %s\n", average.size(), output.c_str());
    return out ? 0 : 1;
}
