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
// program's rules and alone.
//
// A set whose IDs are numbered (BASIC5000_0001) is measured in two fixed halves by the parity of
// the number: the even half is for working on the readings (its misses may be printed), the odd
// half only for the figures reported, so that they say how the readings do on sentences nobody
// looked at. jsut-label's BASIC5000 is also measured in its two parts apart: everyday sentences
// (IDs 1-3000) and encyclopedic ones (3001-5000).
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

#include "conversion/kana_reading.h"
#include "conversion/kana_text.h"

namespace {

bool IsRubyBase(char32_t c) {
    return IsKanji(c) || c == U'ヶ' || (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

// The sentence without its ruby, and the sentence read as the ruby says.
void SplitRuby(const std::string& line, std::string& text, std::string& reading) {
    const std::u32string s = DecodeUtf8(line);
    std::u32string plain, read;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'(') {
            const std::size_t close = s.find(U')', i);
            std::size_t base = read.size();
            while (base > 0 && IsRubyBase(read[base - 1])) --base;
            read.erase(base);
            read.append(s, i + 1, close - i - 1);
            i = close;
            continue;
        }
        plain.push_back(s[i]);
        read.push_back(s[i]);
    }
    text = EncodeUtf8(plain);
    reading = EncodeUtf8(read);
}

// The vowel of a hiragana syllable (あ い う え お), or 0.
char32_t VowelOf(char32_t c) {
    static const std::u32string_view kRows[] = {
        U"あかがさざただなはばぱまやらわぁゃ", U"いきぎしじちぢにひびぴみりぃ",
        U"うくぐすずつづぬふぶぷむゆるぅゅゔ", U"えけげせぜてでねへべぺめれぇ",
        U"おこごそぞとどのほぼぽもよろをぉょ"};
    static const char32_t kVowels[] = {U'あ', U'い', U'う', U'え', U'お'};
    for (int v = 0; v < 5; ++v)
        if (kRows[v].find(c) != std::u32string_view::npos) return kVowels[v];
    return 0;
}

// A reading folded so that one written as pronounced (は read わ written わ, へ え, を お, long
// vowels as ー, えい as ええ, おう as おお, 言う as ゆう, づ ず, ぢ じ) compares with one written
// as the kana of the words. Punctuation and spaces are dropped; kanji and everything else stay.
std::string Fold(const std::string& reading) {
    std::u32string in = DecodeUtf8(KatakanaToHiragana(reading));
    std::u32string out;
    for (char32_t c : in) {
        if (std::u32string_view(U"、。，．,.!?！？「」『』・… 　").find(c) !=
            std::u32string_view::npos)
            continue;
        if (c == U'ー' && !out.empty() && VowelOf(out.back())) c = VowelOf(out.back());
        // A small vowel after a syllable of the same vowel lengthens it (そぉっと).
        const std::u32string_view kSmall = U"ぁぃぅぇぉ", kFull = U"あいうえお";
        if (kSmall.find(c) != std::u32string_view::npos && !out.empty() &&
            VowelOf(out.back()) == kFull[kSmall.find(c)])
            c = kFull[kSmall.find(c)];
        if (c == U'は') c = U'わ';
        if (c == U'へ') c = U'え';
        if (c == U'を') c = U'お';
        if (c == U'づ') c = U'ず';
        if (c == U'ぢ') c = U'じ';
        if (!out.empty() && c == U'い' && VowelOf(out.back()) == U'え') c = U'え';
        if (!out.empty() && c == U'う' && VowelOf(out.back()) == U'お') c = U'お';
        if (!out.empty() && c == U'う' && out.back() == U'い') out.back() = U'ゆ';
        out.push_back(c);
    }
    return EncodeUtf8(out);
}

bool HoldsDigits(const std::string& text) {
    for (char32_t c : DecodeUtf8(text))
        if ((c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９')) return true;
    return false;
}

// One way of reading: a dictionary, with or without the program's rules.
struct Reader {
    std::string name;
    std::unique_ptr<KanaReadingEngine> engine;
    std::map<std::string, int> right;  // by group (see Groups)
};

// The number of a sentence's ID (BASIC5000_0042: 42), or -1 for an ID without one.
long IdNumber(const std::string& id) {
    const std::size_t digits = id.find_last_not_of("0123456789");
    if (digits + 1 >= id.size()) return -1;
    return std::strtol(id.c_str() + digits + 1, nullptr, 10);
}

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
        readers.push_back(
            {name + (unidic ? "" : " + user dictionary") + " + rules", std::move(engine), {}});
        readers.push_back({name + ", MeCab alone (" + (unidic ? "kana" : "reading") + " field)",
                           KanaReadingEngine::Open(plain),
                           {}});
    }
    return readers;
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
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    // Two kinds of set: ID:sentence with ruby (the reading as written), or ID:sentence, a tab
    // and the reading as pronounced, compared folded. Sentences that hold digits are left out
    // of the second: digits stay digits in the reading, and such a set reads them out.
    std::map<std::string, int> total;
    int withDigits = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t colon = line.find(':');
        const std::size_t tab = line.find('\t');
        const bool pronounced = tab != std::string::npos;
        std::string text, expected;
        if (pronounced) {
            text = line.substr(colon + 1, tab - colon - 1);
            expected = Fold(line.substr(tab + 1));
            if (HoldsDigits(text)) {
                ++withDigits;
                continue;
            }
        } else {
            SplitRuby(line.substr(colon + 1), text, expected);
        }
        const std::string id = line.substr(0, colon);
        const std::vector<std::string> groups = Groups(id);
        for (const std::string& g : groups) ++total[g];
        bool missed = false;
        std::vector<std::string> got;
        for (Reader& r : readers) {
            got.push_back(r.engine->Read(text));
            if (pronounced) got.back() = Fold(got.back());
            for (const std::string& g : groups) r.right[g] += got.back() == expected;
            missed |= r.name.find("rules") != std::string::npos && got.back() != expected;
        }
        if (misses && missed && groups.back().rfind("odd", 0) != 0) {
            std::printf("%s\n  expected %s\n", line.substr(0, colon).c_str(), expected.c_str());
            for (std::size_t k = 0; k < readers.size(); ++k)
                std::printf("  %-45s %s\n", readers[k].name.c_str(), got[k].c_str());
        }
    }
    std::printf("%s: %d sentences", path.c_str(), total["all"]);
    if (withDigits) std::printf(" (%d more that hold digits left out)", withDigits);
    std::printf("\n");
    // The reported half first, then the development half.
    for (const char* half : {"all", "odd", "even"}) {
        for (const auto& [group, count] : total) {
            if (group.rfind(half, 0) != 0) continue;
            std::printf("%s (%d sentences)\n", group.c_str(), count);
            for (Reader& r : readers)
                std::printf("  %-45s %d right (%.1f%%)\n", r.name.c_str(), r.right[group],
                            100.0 * r.right[group] / count);
        }
    }
    return 0;
}
