// Learns which reading to take among the dictionary's entries of one spelling that tie (the same
// length and connection ids, so that MeCab weighs only their own costs and reads the same one
// wherever the spelling stands: 止め とめ/やめ, 人気 にんき/じんき), and writes them as tied
// weights of the choice's weights file (conversion/reading_choice.h, "t:" features). Only the
// development half of the set is read: the sentences whose ID has an even number.
//
// For each word of MeCab's first path that has tied entries, each other reading is tried in its
// place, the rules reading the whole line: each feature of that reading where it stands (the
// reading alone, with the word before, with the word after, with the kind of word before) gains
// a vote where it brings the line nearer the human one (fewer characters to change) and loses
// one where it takes the line further away. A feature is written when its votes reach --margin
// (2 unless told) either way, weighing its votes; a reading is taken where its features weigh
// more than 0 in all, so MeCab's own stays unless the development half has said otherwise.
//
// A spelling that the program's user dictionary lists (--settled, its source) is left alone: the
// user dictionary states its reading on purpose (日本 にほん, 皆 みんな), and one corpus's taste
// for the other reading must not overturn it.
//
// --quarter learns from half the development half only (IDs divisible by 4), so that the other
// half of it (IDs 2 more than a multiple of 4) tells how the weights do on sentences they were
// not learned from (reading_accuracy --misses prints them), as --margin is chosen.
//
//   train_tied_readings --dictionary unidic|ipadic [--margin N] [--quarter] --settled USER.csv
//                       SET OUTPUT
//     (SET: tests/conversion/data/jsut_basic5000_kana.txt; OUTPUT: conversion/choice/weights_*.tsv;
//      USER.csv: conversion/mecab/unidic_user_dictionary.csv or user_dictionary.csv)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "conversion/choice/reading_sets.h"
#include "conversion/kana_reading.h"
#include "conversion/kana_text.h"
#include "conversion/reading_choice.h"

int main(int argc, char** argv) {
    std::string dictionary, set, output, settledPath;
    int margin = 2;
    bool quarter = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dictionary") == 0 && i + 1 < argc)
            dictionary = argv[++i];
        else if (std::strcmp(argv[i], "--margin") == 0 && i + 1 < argc)
            margin = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--quarter") == 0)
            quarter = true;
        else if (std::strcmp(argv[i], "--settled") == 0 && i + 1 < argc)
            settledPath = argv[++i];
        else if (set.empty())
            set = argv[i];
        else
            output = argv[i];
    }
    if ((dictionary != "unidic" && dictionary != "ipadic") || set.empty() || output.empty() ||
        settledPath.empty() || margin < 1) {
        std::fprintf(stderr,
                     "usage: train_tied_readings --dictionary unidic|ipadic [--margin N] "
                     "[--quarter] --settled "
                     "USER.csv SET OUTPUT\n");
        return 2;
    }
    // The spellings of the user dictionary: the first field of each line.
    std::set<std::string> settled;
    {
        std::ifstream in(settledPath);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", settledPath.c_str());
            return 1;
        }
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) settled.insert(line.substr(0, line.find(',')));
    }
    // MeCab's own entries, as the votes compare with.
    std::unique_ptr<KanaReadingEngine> engine;
    std::vector<SetSentence> sentences;
    int withDigits = 0;
    if (!OpenForLearning(dictionary, false, set, engine, sentences, withDigits)) return 1;
    // votes[feature of another reading]: how often that reading in that context brought the
    // line nearer (+1) or further (-1) than MeCab's reading did.
    std::map<std::string, int> votes;
    std::map<std::string, bool> spellings;
    int development = 0;
    for (const SetSentence& s : sentences) {
        if (IdNumber(s.id) % (quarter ? 4 : 2) != 0) continue;
        ++development;
        const std::u32string expected = DecodeUtf8(s.expected);
        const std::u32string got = DecodeUtf8(AsTheSetWrites(s, engine->Read(s.text)));
        const std::size_t now = EditDistance(got, expected);
        for (const KanaReadingEngine::TiedWord& word : engine->TiedWords(s.text)) {
            if (settled.count(word.surface)) continue;
            spellings[word.surface] = true;
            const ReadingChoiceModel::TiedContext context{word.before, word.after, word.beforeKind};
            for (const auto& [reading, line] : word.others) {
                const std::size_t with =
                    EditDistance(DecodeUtf8(AsTheSetWrites(s, line)), expected);
                if (with == now) continue;
                for (const std::string& f :
                     ReadingChoiceModel::TiedFeatures(word.surface, reading, context))
                    votes[f] += with < now ? 1 : -1;
            }
        }
    }
    std::ofstream out(output);
    out << "# The weights of the choice with "
        << (dictionary == "unidic" ? "UniDic" : "the IPA dictionary")
        << ", made by conversion/choice/train_tied_readings --dictionary " << dictionary
        << " --margin " << margin << (quarter ? " --quarter" : "") << " --settled " << settledPath
        << "\n"
        << "# from the " << development
        << " sentences of the development half of jsut-label's BASIC5000 (CC BY-SA 4.0).\n"
        << "# t:SPELLING/READING (alone, <BEFORE, >AFTER, <@KIND of the word before): a reading\n"
        << "# among the dictionary's entries of that spelling that tie in MeCab's connection\n"
        << "# costs, weighed by its votes against MeCab's own reading (reading_choice.h). Paths\n"
        << "# are not weighed: learned path weights chose little better than MeCab's first path\n"
        << "# and overrode readings the rules settle.\n";
    // Only the features of readings that some context prefers: a reading that never weighs more
    // than 0 is never taken, and needs no weights.
    std::map<std::string, bool> preferred;  // by t:SPELLING/READING
    const auto readingOf = [](const std::string& feature) {
        return feature.substr(0,
                              feature.find_first_of("<>", ReadingChoiceModel::kTiedFeature.size()));
    };
    for (const auto& [feature, count] : votes)
        if (count >= margin) preferred[readingOf(feature)] = true;
    int rows = 0;
    for (const auto& [feature, count] : votes) {
        if ((count < margin && -count < margin) || !preferred.count(readingOf(feature))) continue;
        out << feature << "\t" << count << "\n";
        ++rows;
    }
    std::fprintf(stderr, "%d sentences, %zu spellings with tied entries, %d rows\n", development,
                 spellings.size(), rows);
    return out ? 0 : 1;
}
