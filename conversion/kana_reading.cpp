#include "conversion/kana_reading.h"

#include <mecab.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "conversion/build_tree.h"
#include "conversion/counter_reading.h"
#include "conversion/kana_text.h"
#include "conversion/mecab_dictionary_check.h"

#ifndef SORONE_MECAB_DICDIR_DEFAULT
#define SORONE_MECAB_DICDIR_DEFAULT "/var/lib/mecab/dic/ipadic-utf8"
#endif
#ifndef SORONE_MECAB_USERDIC_INSTALLED
#define SORONE_MECAB_USERDIC_INSTALLED ""
#endif
#ifndef SORONE_MECAB_USERDIC_IN_BUILD_TREE
#define SORONE_MECAB_USERDIC_IN_BUILD_TREE ""
#endif

namespace {

// MeCab takes a line at a time; a line longer than this is cut after a full stop, or else at a
// character boundary.
constexpr std::size_t kMaxPiece = 8192;

bool IsFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The program's user dictionary: the one built beside it for a program that runs from its build
// tree, and only the installed one for any other.
std::string ProgramUserDictionary() {
    if (const std::optional<std::string> tree = RunningBuildTree())
        return *tree + "/" SORONE_MECAB_USERDIC_IN_BUILD_TREE;
    return SORONE_MECAB_USERDIC_INSTALLED;
}

// One word as MeCab found it, and what the reading puts in its place.
struct Word {
    std::string gap;      // what MeCab skipped before the word (spaces)
    std::string surface;  // the word as written
    std::string pos1, pos2, pos3;
    std::string reading;  // the dictionary's reading in katakana; empty when it has none
    std::string out;      // what the word becomes
    bool joined = false;  // a rule read the word together with the one before it
};

// The fields of a feature string that the reading uses: the parts of speech (0 to 2) and the
// reading (7); a field that is not there is empty.
struct Fields {
    std::string_view pos1, pos2, pos3, reading;
};

Fields SplitFeature(const char* feature) {
    Fields out;
    std::string_view rest(feature);
    for (int index = 0; index <= 7; ++index) {
        const std::size_t comma = rest.find(',');
        const std::string_view field = rest.substr(0, comma);
        if (index == 0) out.pos1 = field;
        if (index == 1) out.pos2 = field;
        if (index == 2) out.pos3 = field;
        if (index == 7) out.reading = field;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return out;
}

bool IsCounter(const Word& w) { return w.pos1 == "名詞" && w.pos2 == "接尾" && w.pos3 == "助数詞"; }
// A piece of a number written in kanji; numbers in digits stay as typed.
bool IsNumber(const Word& w) {
    return w.pos1 == "名詞" && w.pos2 == "数" && IsNumeral(w.surface) && HoldsKanji(w.surface);
}

// The plain reading: the dictionary's reading in hiragana for a word that holds a kanji.
std::string PlainOut(const Word& w) {
    if (!w.reading.empty() && HoldsKanji(w.surface)) return KatakanaToHiragana(w.reading);
    return w.surface;
}

// 十分 after a number (三十分) or before a word of time (十分後, 十分間) is ten minutes, not
// "enough": split it into the number and the counter.
void SplitMinutes(std::vector<Word>& words) {
    static const char* const kTimeWords[] = {"後",   "間", "前",   "過ぎ",   "以内",
                                             "以上", "程", "ほど", "くらい", "ぐらい",
                                             "おき", "毎", "ごと", "待っ"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].surface != "十分") continue;
        bool minutes = i > 0 && words[i].gap.empty() && IsNumber(words[i - 1]);
        if (!minutes && i + 1 < words.size() && words[i + 1].gap.empty()) {
            for (const char* t : kTimeWords) minutes |= words[i + 1].surface == t;
        }
        if (!minutes) continue;
        Word ten = words[i];
        ten.surface = "十";
        ten.pos2 = "数";
        ten.pos3 = "*";
        ten.reading = "ジュウ";
        Word minute;
        minute.surface = "分";
        minute.pos1 = "名詞";
        minute.pos2 = "接尾";
        minute.pos3 = "助数詞";
        minute.reading = "フン";
        words[i] = ten;
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, minute);
    }
}

// Numbers, joined across MeCab's pieces (八 + 百), read as one, with the counter after them.
void ReadNumbers(std::vector<Word>& words) {
    for (std::size_t i = 0; i < words.size();) {
        if (!IsNumber(words[i])) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        std::string numeral = words[i].surface;
        while (end < words.size() && words[end].gap.empty() && IsNumber(words[end]))
            numeral += words[end++].surface;
        const bool counted = end < words.size() && words[end].gap.empty() &&
                             IsCounter(words[end]) && !words[end].reading.empty() &&
                             HoldsKanji(words[end].surface);
        const bool afterMonth =
            i > 0 && words[i].gap.empty() && words[i - 1].surface.size() >= 3 &&
            words[i - 1].surface.compare(words[i - 1].surface.size() - 3, 3, "月") == 0;
        std::optional<std::string> reading;
        if (counted) {
            reading = ReadCounted(numeral, words[end].surface,
                                  KatakanaToHiragana(words[end].reading), afterMonth);
        } else if (end - i > 1 || numeral.size() > 3) {
            reading = ReadNumeral(numeral);
        }
        std::size_t last = counted ? end + 1 : end;
        if (reading) {
            words[i].out = *reading;
            for (std::size_t k = i + 1; k < last; ++k) {
                words[k].out.clear();
                words[k].joined = true;
            }
            // 中 after a span of time is "throughout": 一日中 いちにちじゅう, 三年中.
            if (counted && last < words.size() && words[last].gap.empty() &&
                words[last].surface == "中" && words[last].pos2 == "接尾")
                words[last++].out = "じゅう";
        }
        i = last;
    }
}

}  // namespace

KanaReadingEngine::KanaReadingEngine(std::unique_ptr<MeCab::Model> model,
                                     std::unique_ptr<MeCab::Tagger> tagger, bool readingRules)
    : m_model(std::move(model)), m_tagger(std::move(tagger)), m_readingRules(readingRules) {}

KanaReadingEngine::~KanaReadingEngine() = default;

std::unique_ptr<KanaReadingEngine> KanaReadingEngine::Open(const Options& options) {
    const std::string dicrc = options.dictionaryDir + "/dicrc";
    if (!IsFile(dicrc) || !IsFile(options.dictionaryDir + "/sys.dic")) return nullptr;
    std::vector<std::string> args = {"sorone", "-r", dicrc, "-d", options.dictionaryDir};
    // MeCab trusts the offsets in a dictionary file: one it could not read safely is left out.
    const CheckedMecabUserDictionary userDictionary(options.userDictionary,
                                                    options.dictionaryDir + "/sys.dic");
    if (!userDictionary.Path().empty()) {
        args.push_back("-u");
        args.push_back(userDictionary.Path());
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::unique_ptr<MeCab::Model> model(
        MeCab::Model::create(static_cast<int>(argv.size()), argv.data()));
    if (!model) return nullptr;
    std::unique_ptr<MeCab::Tagger> tagger(model->createTagger());
    if (!tagger) return nullptr;
    return std::unique_ptr<KanaReadingEngine>(
        new KanaReadingEngine(std::move(model), std::move(tagger), options.readingRules));
}

KanaReadingEngine::Options KanaReadingEngine::DefaultOptions() {
    Options options;
    const char* dicdir = std::getenv("SORONE_MECAB_DICDIR");
    options.dictionaryDir = dicdir ? dicdir : SORONE_MECAB_DICDIR_DEFAULT;
    const char* userdic = std::getenv("SORONE_MECAB_USERDIC");
    options.userDictionary = userdic ? userdic : ProgramUserDictionary();
    return options;
}

std::string KanaReadingEngine::Read(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    ReadInto(utf8, out, nullptr);
    return out;
}

std::vector<ReadingSegment> KanaReadingEngine::ReadSegments(std::string_view utf8) const {
    std::string out;
    std::vector<ReadingSegment> segments;
    ReadInto(utf8, out, &segments);
    return segments;
}

void KanaReadingEngine::ReadInto(std::string_view utf8, std::string& out,
                                 std::vector<ReadingSegment>* segments) const {
    const std::unique_ptr<MeCab::Lattice> lattice(m_model->createLattice());
    std::size_t offset = 0;
    while (!utf8.empty()) {
        std::size_t cut = utf8.find('\n');
        cut = cut == std::string_view::npos ? utf8.size() : cut + 1;
        if (cut > kMaxPiece) {
            // Cut after the last full stop within reach, or at the start of a character.
            const std::string_view head = utf8.substr(0, kMaxPiece);
            std::size_t stop = head.rfind("。");
            if (stop != std::string_view::npos && stop > 0) {
                cut = stop + 3;
            } else {
                cut = kMaxPiece;
                while (cut > 1 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
            }
        }
        ReadLine(lattice.get(), utf8.substr(0, cut), offset, out, segments);
        utf8.remove_prefix(cut);
        offset += cut;
    }
}

void KanaReadingEngine::ReadLine(MeCab::Lattice* lattice, std::string_view line, std::size_t offset,
                                 std::string& out, std::vector<ReadingSegment>* segments) const {
    // Appends a piece of the reading: the source bytes it stands for, and whether it belongs to
    // the segment before it.
    const auto emit = [&out, segments, &offset](std::size_t length, std::string_view reading,
                                                bool particle, bool joined) {
        out.append(reading);
        if (!segments || length == 0) return;
        if (joined && !segments->empty()) {
            segments->back().sourceLength += length;
            segments->back().reading.append(reading);
        } else {
            segments->push_back({offset, length, std::string(reading), particle});
        }
        offset += length;
    };
    // MeCab looks for the end of the sentence as a C string: give it the line on its own.
    const std::string sentence(line);
    lattice->set_sentence(sentence.c_str(), sentence.size());
    if (!m_tagger->parse(lattice)) {
        emit(line.size(), line, false, false);
        return;
    }

    std::vector<Word> words;
    const char* const begin = lattice->sentence();
    std::size_t at = 0;
    for (const MeCab::Node* node = lattice->bos_node(); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        const auto start = static_cast<std::size_t>(node->surface - begin);
        Word w;
        w.gap.assign(line.substr(at, start - at));
        w.surface.assign(node->surface, node->length);
        const Fields f = SplitFeature(node->feature);
        w.pos1 = f.pos1;
        w.pos2 = f.pos2;
        w.pos3 = f.pos3;
        if (node->stat != MECAB_UNK_NODE && !f.reading.empty() && f.reading != "*")
            w.reading = f.reading;
        at = start + node->length;
        words.push_back(std::move(w));
    }
    const std::string tail(line.substr(at));

    if (m_readingRules) SplitMinutes(words);
    for (Word& w : words) w.out = PlainOut(w);
    if (m_readingRules) {
        ReadNumbers(words);
        // The repeat mark after a word of one kanji: the pair as the dictionary reads it on its
        // own (時々 ときどき), or else the kanji's reading said twice.
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (words[i].surface != "々" || !words[i].gap.empty()) continue;
            Word& before = words[i - 1];
            const std::u32string kanji = DecodeUtf8(before.surface);
            if (kanji.size() != 1 || !IsKanji(kanji[0]) || before.out.empty()) continue;
            const std::string pair = ReadAlone(before.surface + "々");
            if (!pair.empty()) {
                before.out = pair;
                words[i].out.clear();
                words[i].joined = true;
            } else if (before.out != before.surface) {
                words[i].out = before.out;
            }
        }
    }

    for (const Word& w : words) {
        emit(w.gap.size(), w.gap, false, false);
        emit(w.surface.size(), w.out, w.pos1 == "助詞", w.joined);
    }
    emit(tail.size(), tail, false, false);
}

// The reading of word when the dictionary has it as one word; empty otherwise.
std::string KanaReadingEngine::ReadAlone(std::string_view word) const {
    std::unique_ptr<MeCab::Lattice> lattice(m_model->createLattice());
    lattice->set_sentence(word.data(), word.size());
    if (!m_tagger->parse(lattice.get())) return {};
    const MeCab::Node* node = lattice->bos_node()->next;
    if (!node || node->stat != MECAB_NOR_NODE || node->length != word.size() || !node->next ||
        node->next->stat != MECAB_EOS_NODE)
        return {};
    const Fields f = SplitFeature(node->feature);
    return !f.reading.empty() && f.reading != "*" ? KatakanaToHiragana(f.reading) : std::string();
}

const KanaReadingEngine* SharedKanaReadingEngine() {
    static const std::unique_ptr<KanaReadingEngine> engine =
        KanaReadingEngine::Open(KanaReadingEngine::DefaultOptions());
    return engine.get();
}
