// Learns the weights of the choice among MeCab's best paths (conversion/reading_choice.h) from a
// set of sentences with human readings, and writes them as a weights file that the program
// compiles in. Only the development half of the set is read: the sentences whose ID has an even
// number; the odd half stays unseen, for the figures that reading_accuracy reports.
//
// Each path is weighed by the kinds of evidence PathFeatures tells (its rank, its cost, whether
// the other dictionary reads the line as it does, what it changes), never by the words it reads:
// a few dozen weights, learned from a few hundred sentences, that tell as much of text they were
// not learned from. The model is linear; it is learned as an averaged perceptron: for each
// sentence whose right reading is among the paths, when the weights prefer another reading, the
// right one's features gain and the other's lose one; the weights written are the average over
// every step of every round.
//
// --folds K first learns K times, each time from the development half less one of K folds
// (sentences by their ID), and counts what the weights choose right on the fold left out, so that
// the figure tells how the weights do on sentences they were not learned from. --margin M takes
// another path only where it outweighs MeCab's best by more than M (the weight of "p:", which
// every other path has, is lowered by M). --reach G weighs only the paths that cost less than G
// (thousands of MeCab's cost) more than the best, and the program the same (the weight of
// "reach:"): it parses a line for its best paths, and reads the second opinion, only where
// another path costs less than that (see ReadingChoiceModel::ReachableCost). --leave-out KINDS
// learns without the features of those kinds (their letters and colons: "o:v:"), to tell what
// they bring.
//
//   train_reading_choice --dictionary unidic|ipadic [--rounds N] [--margin M] [--reach G]
//                        [--folds K] [--leave-out KINDS] [--output OUTPUT] SET...
//     (SET: tests/conversion/data/jsut_basic5000_kana.txt, tests/conversion/data/
//      ita_corpus_ruby.txt; OUTPUT: conversion/choice/paths_*.tsv; without OUTPUT only the folds
//      are measured)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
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
    std::vector<double> costs;                       // of each candidate above the first
    std::size_t right;                               // the candidate that reads right, or npos
    long number;                                     // the sentence's ID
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
        if (!features.empty()) {
            now[ReadingChoiceModel::kCostFeature] += by * cost;
            sum[ReadingChoiceModel::kCostFeature] += by * cost * static_cast<double>(step);
        }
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

// The candidate the weights choose: the one that weighs most, MeCab's first (which weighs 0)
// unless another weighs more than margin.
std::size_t Choose(const Weights& weights, const Example& e, double margin) {
    std::size_t best = 0;
    double bestScore = margin;
    for (std::size_t k = 1; k < e.features.size(); ++k) {
        const double score = weights.Score(e.features[k], e.costs[k]);
        if (score > bestScore) {
            bestScore = score;
            best = k;
        }
    }
    return best;
}

// The averaged weights learned from examples (those with a choice to learn from).
std::map<std::string, double> Learn(std::vector<const Example*> examples, int rounds) {
    std::erase_if(examples, [](const Example* e) {
        return e->features.size() < 2 || e->right >= e->features.size();
    });
    Weights weights;
    std::mt19937 shuffle(19);
    for (int round = 0; round < rounds; ++round) {
        std::shuffle(examples.begin(), examples.end(), shuffle);
        for (const Example* e : examples) {
            const std::size_t chosen = Choose(weights, *e, 0);
            if (chosen != e->right) {
                weights.Add(e->features[e->right], e->costs[e->right], 1);
                weights.Add(e->features[chosen], e->costs[chosen], -1);
            }
            ++weights.step;
        }
    }
    return weights.Average();
}

Weights AsWeights(const std::map<std::string, double>& average) {
    Weights w;
    for (const auto& [f, x] : average) w.now[f] = x;
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dictionary, output, leaveOut;
    std::vector<std::string> sets;
    int rounds = 5, folds = 0;
    double margin = 0, reach = 0;  // reach 0: any path
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dictionary") == 0 && i + 1 < argc)
            dictionary = argv[++i];
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--folds") == 0 && i + 1 < argc)
            folds = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--margin") == 0 && i + 1 < argc)
            margin = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--reach") == 0 && i + 1 < argc)
            reach = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--leave-out") == 0 && i + 1 < argc)
            leaveOut = argv[++i];
        else if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc)
            output = argv[++i];
        else
            sets.push_back(argv[i]);
    }
    if ((dictionary != "unidic" && dictionary != "ipadic") || sets.empty() ||
        (output.empty() && folds < 2) || rounds < 1 || margin < 0) {
        std::fprintf(stderr,
                     "usage: train_reading_choice --dictionary unidic|ipadic [--rounds N] "
                     "[--margin M] [--reach G] [--folds K] [--leave-out KINDS] [--output OUTPUT] "
                     "SET...\n");
        return 2;
    }
    std::unique_ptr<KanaReadingEngine> engine, second;
    std::vector<SetSentence> sentences;
    for (const std::string& set : sets) {
        // The second opinion as the program reads it: the other dictionary with its own choice
        // among tied entries, and no second opinion of its own.
        std::vector<SetSentence> more, unused;
        int withDigits = 0;
        if (!OpenForLearning(dictionary, true, set, engine, more, withDigits) ||
            !OpenForLearning(dictionary == "unidic" ? "ipadic" : "unidic", true, set, second,
                             unused, withDigits))
            return 1;
        sentences.insert(sentences.end(), more.begin(), more.end());
    }

    std::vector<Example> examples;
    int development = 0, spaced = 0, firstRight = 0, among = 0, secondRight = 0, either = 0;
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
        if (candidates.empty()) continue;
        const std::string opinion = second->Read(s.text);
        const bool secondIsRight = AsTheSetWrites(s, opinion) == s.expected;
        secondRight += secondIsRight;
        Example e{{}, {}, std::string::npos, number};
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            // The program never takes a path that costs reach more than the best.
            if (k > 0 && reach > 0 && candidates[k].costAbove >= reach) break;
            if (e.right == std::string::npos &&
                AsTheSetWrites(s, candidates[k].reading) == s.expected)
                e.right = k;
            const KanaReadingEngine::Candidate& c = candidates[k];
            std::vector<std::string> features =
                PathFeatures({c.rank, c.costAbove, c.reading, candidates[0].reading, opinion,
                              c.words, candidates[0].words});
            // Kinds of feature left out, to measure what they bring.
            std::erase_if(features, [&leaveOut](const std::string& f) {
                return leaveOut.find(f.substr(0, f.find(':') + 1)) != std::string::npos;
            });
            e.features.push_back(std::move(features));
            e.costs.push_back(candidates[k].costAbove);
        }
        firstRight += e.right == 0;
        among += e.right != std::string::npos;
        either += e.right == 0 || secondIsRight;
        examples.push_back(std::move(e));
    }
    std::printf(
        "%s, %d sentences of the development half (%d with spaces left out): MeCab's first "
        "path right %d, the right reading among the paths %d, the second opinion (%s) right %d, "
        "either the first path or the second opinion right %d\n",
        engine->DictionaryName(), development, spaced, firstRight, among, second->DictionaryName(),
        secondRight, either);

    if (folds >= 2) {
        int first = 0, chosen = 0, changed = 0, total = 0;
        for (int fold = 0; fold < folds; ++fold) {
            const auto inFold = [folds, fold](const Example& e) {
                return (e.number / 2) % folds == fold;
            };
            std::vector<const Example*> learnFrom;
            for (const Example& e : examples)
                if (!inFold(e)) learnFrom.push_back(&e);
            const Weights learned = AsWeights(Learn(learnFrom, rounds));
            int foldFirst = 0, foldChosen = 0, foldChanged = 0, foldTotal = 0;
            for (const Example& e : examples) {
                if (!inFold(e)) continue;
                const std::size_t c = Choose(learned, e, margin);
                ++foldTotal;
                foldFirst += e.right == 0;
                foldChosen += c == e.right;
                foldChanged += c != 0;
            }
            std::printf(
                "fold %d: %d sentences, MeCab's first path right %d, the choice right %d "
                "(another path taken %d times)\n",
                fold + 1, foldTotal, foldFirst, foldChosen, foldChanged);
            first += foldFirst;
            chosen += foldChosen;
            changed += foldChanged;
            total += foldTotal;
        }
        std::printf(
            "folds left out: %d sentences, MeCab's first path right %d (%.2f%%), the "
            "choice right %d (%.2f%%), another path taken %d times\n",
            total, first, 100.0 * first / total, chosen, 100.0 * chosen / total, changed);
    }
    if (output.empty()) return 0;

    std::vector<const Example*> all;
    for (const Example& e : examples) all.push_back(&e);
    std::map<std::string, double> average = Learn(all, rounds);
    average["p:"] -= margin;
    if (reach > 0) average[ReadingChoiceModel::kReachFeature] = reach;
    std::ofstream out(output);
    out << "# The weights of the choice among MeCab's best paths with " << engine->DictionaryName()
        << " (PathFeatures, conversion/reading_choice.h),\n"
        << "# the other dictionary's reading as a second opinion: a feature and its weight a "
           "line.\n"
        << "# Made by conversion/choice/train_reading_choice --dictionary " << dictionary
        << " --rounds " << rounds << " --margin " << margin << " --reach " << reach;
    if (!leaveOut.empty()) out << " --leave-out " << leaveOut;
    out << " --output " << output;
    for (const std::string& set : sets) out << " " << set;
    out << "\n# from the " << development
        << " sentences of the development halves (even IDs) of those sets: jsut-label's\n"
        << "# BASIC5000 readings (https://github.com/sarulab-speech/jsut-label), which are under\n"
        << "# CC BY-SA 4.0, and the ITA corpus's readings (public domain). The weights\n"
        << "# are derived from them and are under CC BY-SA 4.0 too.\n";
    for (const auto& [feature, weight] : average) {
        char number[32];
        std::snprintf(number, sizeof number, "%.4g", weight);
        out << feature << '\t' << number << '\n';
    }
    std::printf("%zu weights written to %s\n", average.size(), output.c_str());
    return out ? 0 : 1;
}
