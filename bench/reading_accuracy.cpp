// The share of sentences read exactly right, against a set of sentences with their readings as
// ruby: 漢字(かんじ). The expected reading is the sentence with each ruby base replaced by its
// ruby; the sentence given to the engine is the one without ruby. Compared: the engine with the
// program's user dictionary and reading rules, and MeCab alone (the system dictionary's reading
// field and nothing else).
//
//   reading_accuracy [--misses] [SET]     (SET: tests/conversion/data/ita_corpus_ruby.txt)
//   reading_accuracy --read TEXT...       (prints the reading of each TEXT)

#include <cstdio>
#include <cstring>
#include <fstream>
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

}  // namespace

int main(int argc, char** argv) {
    KanaReadingEngine::Options full = KanaReadingEngine::DefaultOptions();
    KanaReadingEngine::Options plain = full;
    plain.userDictionary.clear();
    plain.readingRules = false;
    auto engine = KanaReadingEngine::Open(full);
    auto mecabAlone = KanaReadingEngine::Open(plain);
    if (!engine || !mecabAlone) {
        std::fprintf(stderr, "no dictionary at %s\n", full.dictionaryDir.c_str());
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--read") == 0) {
        for (int i = 2; i < argc; ++i)
            std::printf("%s\t%s\t(MeCab alone: %s)\n", argv[i], engine->Read(argv[i]).c_str(),
                        mecabAlone->Read(argv[i]).c_str());
        return 0;
    }
    bool misses = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--misses") == 0)
            misses = true;
        else
            path = argv[i];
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
    int total = 0, right = 0, rightAlone = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t colon = line.find(':');
        std::string text, expected;
        SplitRuby(line.substr(colon + 1), text, expected);
        const std::string got = engine->Read(text);
        const std::string gotAlone = mecabAlone->Read(text);
        ++total;
        right += got == expected;
        rightAlone += gotAlone == expected;
        if (misses && got != expected)
            std::printf("%s\n  expected %s\n  got      %s\n  alone    %s\n",
                        line.substr(0, colon).c_str(), expected.c_str(), got.c_str(),
                        gotAlone.c_str());
    }
    std::printf("%s: %d sentences\n", path.c_str(), total);
    std::printf("  with user dictionary and rules: %d right (%.1f%%)\n", right,
                100.0 * right / total);
    std::printf("  MeCab alone (reading field):    %d right (%.1f%%)\n", rightAlone,
                100.0 * rightAlone / total);
    return 0;
}
