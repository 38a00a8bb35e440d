// The share of sentences read exactly right, against a set of sentences with their readings as
// ruby: 漢字(かんじ). The expected reading is the sentence with each ruby base replaced by its
// ruby; the sentence given to the engine is the one without ruby. Compared: the engine with the
// program's user dictionary and reading rules, and MeCab alone (the system dictionary's reading
// field and nothing else).
//
// A set may also give the reading as pronounced after a tab (ID:sentence<TAB>reading, as
// tests/conversion/data/jsut_basic5000_kana.txt): both readings are then folded (は/わ, を/お,
// long vowels) before they are compared.
//
// Each dictionary that is installed is measured (UniDic, the IPA dictionary), each with the
// program's rules (and apart with its choice among MeCab's paths, where the dictionary has
// weights for it) and alone.
//
// A set whose IDs are numbered (BASIC5000_0001) is measured in two fixed halves by the parity of
// the number: the even half is for working on the readings (its misses may be printed), the odd
// half only for the figures reported, so that they say how the readings do on sentences nobody
// looked at. jsut-label's BASIC5000 is also measured in its two parts apart: everyday sentences
// (IDs 1-3000) and encyclopedic ones (3001-5000).
//
// A set of kanji homographs in context (tests/conversion/data/gsd_kanji_homographs.txt,
// conversion/choice/homograph_set.h) counts targets rather than sentences: each sentence is read
// whole, and each of its target kanji is right when the words that hold it got the expected
// reading for it. Its IDs are numbered too, and halved alike.
//
//   reading_accuracy [--dictionary unidic|ipadic] [--misses] [SET]
//                                         (SET: tests/conversion/data/ita_corpus_ruby.txt;
//                                          --misses prints the misses of the even half only)
//   reading_accuracy [--dictionary unidic|ipadic] --read TEXT...
//                                         (prints the reading of each TEXT)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "conversion/choice/homograph_set.h"
#include "conversion/choice/reading_sets.h"
#include "conversion/kana_reading.h"
#include "conversion/kana_text.h"

namespace {

// One way of reading: a dictionary, with or without the program's rules.
struct Reader {
    std::string name;
    std::unique_ptr<KanaReadingEngine> engine;
    std::map<std::string, int> right;  // by group (see Groups)
};

// The groups a sentence counts in: "all"; for a numbered ID its half ("even" or "odd") and, for
// BASIC5000, its half and part ("odd everyday", "odd encyclopedic").
std::vector<std::string> Groups(const std::string& id) {
    const long number = IdNumber(id);
    if (number < 0) return {"all"};
    const std::string half = number % 2 == 0 ? "even" : "odd";
    if (id.rfind("BASIC5000_", 0) != 0) return {"all", half};
    return {"all", half, half + (number <= 3000 ? " everyday" : " encyclopedic")};
}

std::vector<Reader> OpenReaders(const std::string& only) {
    std::vector<Reader> readers;
    const KanaReadingEngine::Options ipa = KanaReadingEngine::DefaultOptions();
    for (KanaReadingEngine::Options full : KanaReadingEngine::DictionaryChoices(
             "",
             std::getenv("SORONE_UNIDIC_DICDIR") ? std::getenv("SORONE_UNIDIC_DICDIR")
                                                 : "/var/lib/mecab/dic/unidic",
             ipa)) {
        const bool unidic = full.dictionary == KanaReadingEngine::Dictionary::Unidic;
        if (!only.empty() && only != (unidic ? "unidic" : "ipadic")) continue;
        KanaReadingEngine::Options plain = full;
        plain.userDictionary.clear();
        plain.readingRules = false;
        auto engine = KanaReadingEngine::Open(full);
        if (!engine) {
            std::fprintf(stderr, "no %s at %s\n", unidic ? "UniDic" : "IPA dictionary",
                         full.dictionaryDir.c_str());
            continue;
        }
        const std::string name = engine->DictionaryName();
        // The choice among MeCab's paths is measured apart where the dictionary has weights.
        if (engine->Chooses()) {
            KanaReadingEngine::Options rules = full;
            rules.choice = false;
            readers.push_back({name + (unidic ? "" : " + user dictionary") + " + rules + choice",
                               std::move(engine),
                               {}});
            engine = KanaReadingEngine::Open(rules);
        }
        readers.push_back(
            {name + (unidic ? "" : " + user dictionary") + " + rules", std::move(engine), {}});
        readers.push_back({name + ", MeCab alone (" + (unidic ? "kana" : "reading") + " field)",
                           KanaReadingEngine::Open(plain),
                           {}});
    }
    return readers;
}

// Adds n to the count of each of groups.
void Tally(std::map<std::string, int>& counts, const std::vector<std::string>& groups, int n) {
    for (const std::string& g : groups) counts[g] += n;
}

// The figures by group, the reported half first, then the development half.
void PrintFigures(const std::map<std::string, int>& total, const char* counted,
                  std::vector<Reader>& readers) {
    for (const char* half : {"all", "odd", "even"}) {
        for (const auto& [group, count] : total) {
            if (group.rfind(half, 0) != 0) continue;
            std::printf("%s (%d %s)\n", group.c_str(), count, counted);
            for (Reader& r : readers)
                std::printf("  %-45s %d right (%.1f%%)\n", r.name.c_str(), r.right[group],
                            100.0 * r.right[group] / count);
        }
    }
}

// A set of homographs: each target right or not, by the reading of its whole sentence.
void MeasureHomographs(const std::string& path, const std::vector<HomographSentence>& sentences,
                       std::vector<Reader>& readers, bool misses) {
    std::map<std::string, int> total;
    for (const HomographSentence& sentence : sentences) {
        std::vector<std::vector<TargetReading>> got(readers.size());
        bool missed = false;
        const std::vector<std::string> groups = Groups(sentence.id);
        Tally(total, groups, static_cast<int>(sentence.targets.size()));
        for (std::size_t k = 0; k < readers.size(); ++k) {
            const std::vector<ReadingSegment> segments =
                readers[k].engine->ReadSegments(sentence.text);
            for (const HomographTarget& target : sentence.targets) {
                got[k].push_back(ReadingOfTarget(sentence.text, segments, target));
                Tally(readers[k].right, groups, got[k].back().right);
                missed |=
                    readers[k].name.find("rules") != std::string::npos && !got[k].back().right;
            }
        }
        if (!misses || !missed || groups.back().rfind("odd", 0) == 0) continue;
        std::printf("%s %s\n", sentence.id.c_str(), sentence.text.c_str());
        for (std::size_t t = 0; t < sentence.targets.size(); ++t) {
            std::printf("  %s expected %s\n", sentence.targets[t].kanji.c_str(),
                        sentence.targets[t].expected.c_str());
            for (std::size_t k = 0; k < readers.size(); ++k)
                std::printf("    %-43s %s %s (%s)%s\n", readers[k].name.c_str(),
                            got[k][t].word.c_str(), got[k][t].reading.c_str(),
                            got[k][t].part.c_str(), got[k][t].right ? "" : "  miss");
        }
    }
    std::printf("%s: %d targets in %zu sentences\n", path.c_str(), total["all"], sentences.size());
    PrintFigures(total, "targets", readers);
}

}  // namespace

int main(int argc, char** argv) {
    bool misses = false, read = false;
    std::string path, only;
    std::vector<std::string> texts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--misses") == 0)
            misses = true;
        else if (std::strcmp(argv[i], "--read") == 0)
            read = true;
        else if (std::strcmp(argv[i], "--dictionary") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (read)
            texts.push_back(argv[i]);
        else
            path = argv[i];
    }
    std::vector<Reader> readers = OpenReaders(only);
    if (readers.empty()) return 1;
    if (read) {
        for (const std::string& text : texts) {
            std::printf("%s\n", text.c_str());
            for (const Reader& r : readers)
                std::printf("  %-45s %s\n", r.name.c_str(), r.engine->Read(text).c_str());
        }
        return 0;
    }
    if (path.empty()) {
        const char* source = std::getenv("SORONE_SOURCE_DIR");
        path = std::string(source ? source : ".") + "/tests/conversion/data/ita_corpus_ruby.txt";
    }
    if (IsHomographSet(path)) {
        std::vector<HomographSentence> homographs;
        std::string error;
        const bool ok = ReadHomographSet(path, homographs, error);
        if (ok)
            MeasureHomographs(path, homographs, readers, misses);
        else
            std::fprintf(stderr, "%s\n", error.c_str());
        return ok ? 0 : 1;
    }
    std::vector<SetSentence> sentences;
    int withDigits = 0;
    if (!ReadSentenceSet(path, sentences, withDigits)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    std::map<std::string, int> total;
    for (const SetSentence& sentence : sentences) {
        const std::vector<std::string> groups = Groups(sentence.id);
        Tally(total, groups, 1);
        bool missed = false;
        std::vector<std::string> got;
        for (Reader& r : readers) {
            got.push_back(AsTheSetWrites(sentence, r.engine->Read(sentence.text)));
            Tally(r.right, groups, got.back() == sentence.expected);
            missed |= r.name.find("rules") != std::string::npos && got.back() != sentence.expected;
        }
        if (misses && missed && groups.back().rfind("odd", 0) != 0) {
            std::printf("%s\n  expected %s\n", sentence.id.c_str(), sentence.expected.c_str());
            for (std::size_t k = 0; k < readers.size(); ++k)
                std::printf("  %-45s %s\n", readers[k].name.c_str(), got[k].c_str());
        }
    }
    std::printf("%s: %d sentences", path.c_str(), total["all"]);
    if (withDigits) std::printf(" (%d more that hold digits left out)", withDigits);
    std::printf("\n");
    PrintFigures(total, "sentences", readers);
    return 0;
}
