#include "conversion/kana_reading.h"

#include <mecab.h>
#include <sys/stat.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <vector>

#include "conversion/build_tree.h"
#include "conversion/counter_reading.h"
#include "conversion/dictionary_format.h"
#include "conversion/kana_text.h"
#include "conversion/kanji_reading.h"
#include "conversion/mapped_file_advice.h"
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
#ifndef SORONE_UNIDIC_DICDIR_DEFAULT
#define SORONE_UNIDIC_DICDIR_DEFAULT "/var/lib/mecab/dic/unidic"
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
    // Both point into the line being read, which outlives the words.
    std::string_view gap;      // what MeCab skipped before the word (spaces)
    std::string_view surface;  // the word as written
    bool kanji = false;        // the surface holds a kanji
    WordClass wordClass = WordClass::Other;
    std::string reading;          // the dictionary's reading in katakana; empty when it has none
    std::string baseReading;      // the reading of its plain form (see WordDescription)
    std::string unvoicedReading;  // see WordDescription
    bool closesCompounds = false;
    bool noun = false;
    bool place = false;         // the name of a place (富士, 高尾)
    bool sinoJapanese = false;  // see WordDescription
    bool guessed = false;       // not in the dictionary: MeCab made the word up from its characters
    std::string out;            // what the word becomes
    bool joined = false;        // a rule read the word together with the one before it
};

bool IsCounter(const Word& w) { return w.wordClass == WordClass::Counter; }
// A suffix after a number that counts as a counter does (一位 いちい), but 中, which after a span
// of time means "throughout" (一日中) and has its own rule.
bool IsCountingSuffix(const Word& w) {
    return w.wordClass == WordClass::Suffix && w.surface != "中";
}
// A noun of one kanji in its Sino-Japanese reading right after a number counts what it names,
// although the dictionary tags it as no counter (一曲 いっきょく, 八席 はっせき, 三章); not after
// 何, where it is as often "what" (何語 なにご, 何線).
bool CountsAfterNumber(const Word& w, std::string_view numeral) {
    return w.sinoJapanese && w.surface.size() == 3 && w.kanji &&
           numeral.find("何") == std::string_view::npos;
}
// A piece of a number written in kanji.
bool IsNumber(const Word& w) {
    return w.wordClass == WordClass::Number && IsNumeral(w.surface) && w.kanji;
}
// A piece of a number written in digits, which stays as typed.
bool IsDigits(const Word& w) {
    if (w.wordClass != WordClass::Number || w.surface.empty()) return false;
    for (char32_t c : DecodeUtf8(w.surface))
        if (!(c >= U'0' && c <= U'9') && !(c >= U'０' && c <= U'９')) return false;
    return true;
}
// Digits as the full-width digits that the number rules read.
std::string FullWidthDigits(std::string_view digits) {
    std::u32string out = DecodeUtf8(digits);
    for (char32_t& c : out)
        if (c >= U'0' && c <= U'9') c = c - U'0' + U'０';
    return EncodeUtf8(out);
}

bool EndsWithMonth(std::string_view surface) {
    return surface.size() >= 3 && surface.compare(surface.size() - 3, 3, "月") == 0;
}

// The plain reading: the dictionary's reading in hiragana for a word that holds a kanji.
std::string PlainOut(const Word& w) {
    if (!w.reading.empty() && w.kanji) return KatakanaToHiragana(w.reading);
    return std::string(w.surface);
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
        ten.kanji = true;
        ten.wordClass = WordClass::Number;
        ten.reading = ten.baseReading = "ジュウ";
        Word minute;
        minute.surface = "分";
        minute.kanji = true;
        minute.wordClass = WordClass::Counter;
        minute.reading = minute.baseReading = "フン";
        words[i] = ten;
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, minute);
    }
}

// The end of the run of words from begin on that are what `is` tells, with nothing between them;
// joined gets their surfaces put together.
std::size_t RunOf(const std::vector<Word>& words, std::size_t begin, bool (*is)(const Word&),
                  std::string& joined) {
    std::size_t end = begin;
    joined.clear();
    do {
        joined += words[end++].surface;
    } while (end < words.size() && words[end].gap.empty() && is(words[end]));
    return end;
}

// Numbers, joined across MeCab's pieces (八 + 百), read as one, with the counter after them.
void ReadNumbers(std::vector<Word>& words) {
    for (std::size_t i = 0; i < words.size();) {
        if (!IsNumber(words[i])) {
            ++i;
            continue;
        }
        std::string numeral;
        const std::size_t end = RunOf(words, i, IsNumber, numeral);
        const bool counted = end < words.size() && words[end].gap.empty() &&
                             (IsCounter(words[end]) || IsCountingSuffix(words[end]) ||
                              CountsAfterNumber(words[end], numeral)) &&
                             !words[end].baseReading.empty() && words[end].kanji;
        const bool afterMonth =
            i > 0 && words[i].gap.empty() && EndsWithMonth(words[i - 1].surface);
        std::optional<std::string> reading;
        if (counted) {
            reading = ReadCounted(numeral, words[end].surface,
                                  KatakanaToHiragana(words[end].baseReading), afterMonth);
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
                words[last].surface == "中" && words[last].wordClass == WordClass::Suffix)
                words[last++].out = "じゅう";
        }
        i = last;
    }
}

// Counters after digits, which stay as typed: 12月 12がつ, 3本 3ぼん, 2日 ふつか.
// lookUpCounter: the word as the dictionary reads it as a counter after a number.
template <typename LookUpCounter>
void ReadDigitCounters(std::vector<Word>& words, const LookUpCounter& lookUpCounter) {
    for (std::size_t i = 0; i < words.size();) {
        if (!IsDigits(words[i]) || (i > 0 && words[i].gap.empty() && IsDigits(words[i - 1]))) {
            ++i;
            continue;
        }
        std::string digits;
        const std::size_t end = RunOf(words, i, IsDigits, digits);
        if (end == words.size() || !words[end].gap.empty() || !words[end].kanji) {
            i = end;
            continue;
        }
        Word& counter = words[end];
        std::string counterReading = IsCounter(counter) ? counter.baseReading : std::string();
        if (!IsCounter(counter)) {
            // A word that the dictionary counts with after a number written in kanji (月 after
            // 12, which the IPA dictionary takes for the moon).
            const std::optional<WordDescription> counted = lookUpCounter(counter.surface);
            if (counted) counterReading = counted->baseReading;
        }
        const bool afterMonth =
            i > 0 && words[i].gap.empty() && EndsWithMonth(words[i - 1].surface);
        const std::optional<CountedReading> parts =
            counterReading.empty()
                ? std::nullopt
                : ReadCountedParts(FullWidthDigits(digits), counter.surface,
                                   KatakanaToHiragana(counterReading), afterMonth);
        if (parts && parts->number.empty()) {
            // A reading of its own (2日 ふつか): it takes the digits' place.
            words[i].out = parts->counter;
            for (std::size_t k = i + 1; k <= end; ++k) {
                words[k].out.clear();
                words[k].joined = true;
            }
        } else if (parts) {
            counter.out = parts->counter;
        }
        i = end + 1;
    }
}

// 何 that the dictionary takes for "what" before a plain noun that it reads as a counter after a
// number (何月, where the IPA dictionary reads 月 つき and 二月 にがつ) asks how many: the number
// and the counter, read by the number rules (なんがつ). A suffix after 何 is left as the
// dictionary reads it (何色 なにいろ, 何語 なにご).
template <typename LookUpCounter>
void CountWhat(std::vector<Word>& words, const LookUpCounter& lookUpCounter) {
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        Word& what = words[i];
        Word& next = words[i + 1];
        if (what.surface != "何" || what.wordClass == WordClass::Number || !next.gap.empty() ||
            !next.noun || !next.kanji || next.wordClass != WordClass::Other)
            continue;
        const std::optional<WordDescription> counted = lookUpCounter(next.surface);
        if (!counted) continue;
        what.wordClass = WordClass::Number;
        next.wordClass = WordClass::Counter;
        next.baseReading = counted->baseReading;
    }
}

// 年 right before a number is "a year", as in how often (年一回 ねんいっかい, 年3回): ねん, which
// the dictionaries read とし (the year, one's age) when the word stands at the start.
void ReadYearBeforeNumber(std::vector<Word>& words) {
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i].surface == "年" && !words[i].joined && words[i + 1].gap.empty() &&
            (IsNumber(words[i + 1]) || IsDigits(words[i + 1])))
            words[i].out = "ねん";
    }
}

bool StartsWithKana(std::string_view text) {
    const std::u32string first = DecodeUtf8(text.substr(0, 3));
    return !first.empty() && first[0] >= U'ぁ' && first[0] <= U'ヿ';
}

// 何 on its own is なん before a counter, before 曜日 and before the sounds of the た, だ and な
// rows but ち, つ and に (何の, 何だ, 何で, 何と, 何て), and なに before the others (何か, 何も,
// 何が, 何に, 何を) and where nothing follows it but a mark or a space (何？, 何 , 何).
void ReadWhat(std::vector<Word>& words) {
    static const std::u32string_view kBeforeNan = U"たてとだでどなぬねの";
    for (std::size_t i = 0; i < words.size(); ++i) {
        Word& what = words[i];
        if (what.surface != "何" || (what.out != "なに" && what.out != "なん")) continue;
        if (i + 1 == words.size() || !words[i + 1].gap.empty() ||
            (words[i + 1].closesCompounds && !words[i + 1].kanji &&
             !StartsWithKana(words[i + 1].surface))) {
            what.out = "なに";
            continue;
        }
        const Word& next = words[i + 1];
        if (next.out.empty()) continue;
        const std::u32string first = DecodeUtf8(KatakanaToHiragana(next.out.substr(0, 3)));
        if (IsCounter(next) || next.surface.starts_with("曜"))  // 何曜日 なんようび
            what.out = "なん";
        else if (!first.empty() && kBeforeNan.find(first[0]) != std::u32string_view::npos)
            what.out = "なん";
        else if (!first.empty() && first[0] >= U'ぁ' && first[0] <= U'ゖ')
            what.out = "なに";
    }
}

// A word voiced as the second part of a compound (川 がわ, 戸 ど) that follows no word it could
// make a compound with (at the start, after a particle or a symbol) is read plain: かわ, と.
void UnvoiceOutsideCompounds(std::vector<Word>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].unvoicedReading.empty()) continue;
        if (i == 0 || !words[i].gap.empty() || words[i - 1].closesCompounds)
            words[i].reading = words[i].unvoicedReading;
    }
}

// Words that voice as the head of a compound after a noun, which UniDic, cutting the compound in
// two, reads plain: 日 as the day of something (誕生日 たんじょうび, 月曜日; ひ, にち or じつ
// alone), 口 as a way in or out (改札口 かいさつぐち), 会社 (保険会社 ほけんがいしゃ), 時計
// (腕時計 うでどけい), 箱 (下駄箱 げたばこ), 玉 (目玉 めだま, 百円玉 ひゃくえんだま). after: how
// many characters the noun before must have at least; a word of one kanji before 日 or 口 makes
// words of their own (毎日, 人口). After a particle, a verb or an adjective they stay plain
// (母の日, 寒い日). A counter read with its number (円 in 百円) is a noun they follow.
struct VoicedHead {
    std::string_view surface;
    std::initializer_list<std::string_view> plain;
    std::string_view voiced;
    std::size_t after;
};

void ReadVoicedHeads(std::vector<Word>& words) {
    static const VoicedHead kHeads[] = {
        {"日", {"ひ", "にち", "じつ"}, "び", 2},
        {"口", {"くち"}, "ぐち", 2},
        {"会社", {"かいしゃ"}, "がいしゃ", 1},
        {"時計", {"とけい"}, "どけい", 1},
        {"箱", {"はこ"}, "ばこ", 1},
        {"玉", {"たま"}, "だま", 1},
    };
    for (std::size_t i = 1; i < words.size(); ++i) {
        const Word& before = words[i - 1];
        Word& head = words[i];
        if (!head.gap.empty() || head.joined || !before.noun ||
            before.wordClass == WordClass::Number || (before.out.empty() && !before.joined))
            continue;
        for (const VoicedHead& h : kHeads) {
            if (head.surface != h.surface || DecodeUtf8(before.surface).size() < h.after) continue;
            for (std::string_view plain : h.plain)
                if (head.out == plain) head.out = h.voiced;
        }
    }
}

// 山 after the name of a place is a mountain's name (富士山 ふじさん, 高尾山 たかおさん), which
// UniDic, cutting the name in two, reads やま.
void ReadMountainNames(std::vector<Word>& words) {
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i].surface == "山" && words[i].gap.empty() && words[i].out == "やま" &&
            words[i - 1].place)
            words[i].out = "さん";
    }
}

// 中 right after the name of a place is "all over" it (日本中 にほんじゅう, 東京中): じゅう, where
// the IPA dictionary reads it ちゅう or なか.
void ReadThroughoutPlace(std::vector<Word>& words) {
    for (std::size_t i = 1; i < words.size(); ++i) {
        Word& w = words[i];
        if (w.surface == "中" && w.gap.empty() && !w.joined && words[i - 1].place &&
            (w.out == "ちゅう" || w.out == "なか"))
            w.out = "じゅう";
    }
}

// 月 read がつ, as it is read after a number, where no number comes before it is the moon or a
// month as such: つき (月旅行 つきりょこう, where UniDic reads がつ at the start of a sentence).
void ReadMonthWithoutNumber(std::vector<Word>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        Word& w = words[i];
        if (w.surface != "月" || w.out != "がつ" || w.joined) continue;
        const bool afterNumber =
            i > 0 && (IsNumber(words[i - 1]) || IsDigits(words[i - 1]));  // 12 月 too
        if (!afterNumber) w.out = "つき";
    }
}

// A parent, a brother or a sister addressed with さん, ちゃん or 様 takes the familiar reading
// (お父さん おとうさん, 兄ちゃん にいちゃん, お母様), which UniDic, cutting the word in three,
// reads as it reads the word alone (ちち, はは, あに); 皆 so addressed is みな (皆さん, 皆様),
// where alone it is みんな.
void ReadFamilyAddressed(std::vector<Word>& words) {
    static const std::pair<std::string_view, std::string_view> kFamiliar[] = {
        {"父", "とう"}, {"母", "かあ"}, {"兄", "にい"}, {"姉", "ねえ"}, {"皆", "みな"}};
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const Word& next = words[i + 1];
        if (!next.gap.empty() ||
            (next.surface != "さん" && next.surface != "ちゃん" && next.surface != "様"))
            continue;
        for (const auto& [kanji, familiar] : kFamiliar)
            if (words[i].surface == kanji && !words[i].joined) words[i].out = familiar;
    }
}

// 入る in 気に入る (to take a liking) is いる, not はいる: 気に入った きにいった.
void ReadTakeALiking(std::vector<Word>& words) {
    constexpr std::string_view kHa = "は";
    for (std::size_t i = 2; i < words.size(); ++i) {
        Word& w = words[i];
        if (!w.surface.starts_with("入") || !w.gap.empty() || !words[i - 1].gap.empty() ||
            words[i - 1].surface != "に" || words[i - 2].surface != "気" ||
            !w.out.starts_with("はい"))
            continue;
        w.out.erase(0, kHa.size());
    }
}

// 空く after the belly (お腹が空いた おなかがすいた, 腹空いた) is すく, hungry, not あく.
void ReadHungry(std::vector<Word>& words) {
    constexpr std::string_view kA = "あ";
    for (std::size_t i = 1; i < words.size(); ++i) {
        Word& w = words[i];
        if (!w.surface.starts_with("空") || !w.out.starts_with(kA)) continue;
        std::size_t before = i - 1;
        if (words[before].surface == "が" && before > 0) --before;
        if (words[before].surface.ends_with("腹")) w.out.replace(0, kA.size(), "す");
    }
}

// 降り after rain or snow is 降る, to fall (雨が降りそう あめがふりそう), not 降りる, to get off:
// ふり, where the IPA dictionary reads おり.
void ReadFalling(std::vector<Word>& words) {
    constexpr std::string_view kO = "お";
    for (std::size_t i = 1; i < words.size(); ++i) {
        Word& w = words[i];
        if (!w.surface.starts_with("降") || !w.out.starts_with("おり")) continue;
        std::size_t before = i - 1;
        if ((words[before].surface == "が" || words[before].surface == "も") && before > 0)
            --before;
        if (words[before].surface == "雨" || words[before].surface == "雪")
            w.out.replace(0, kO.size(), "ふ");
    }
}

// After a small っ the sounds of the は row are those of the ぱ row (突拍子 とっぴょうし, 真っ昼間
// まっぴるま, かっ払う かっぱらう): a word that holds a kanji, read from the dictionary on its own,
// takes that change when it follows a word that ends in っ and can go on into it (not あっ).
void ReadHalfVoicedAfterSmallTsu(std::vector<Word>& words) {
    static const std::pair<std::string_view, std::string_view> kHalfVoiced[] = {
        {"は", "ぱ"}, {"ひ", "ぴ"}, {"ふ", "ぷ"}, {"へ", "ぺ"}, {"ほ", "ぽ"}};
    constexpr std::string_view kSmallTsu = "っ";
    for (std::size_t i = 1; i < words.size(); ++i) {
        const Word& before = words[i - 1];
        Word& w = words[i];
        if (!w.gap.empty() || w.joined || before.closesCompounds || !w.kanji ||
            before.out.size() < kSmallTsu.size() ||
            before.out.compare(before.out.size() - kSmallTsu.size(), kSmallTsu.size(), kSmallTsu) !=
                0)
            continue;
        for (const auto& [plain, half] : kHalfVoiced) {
            if (w.out.compare(0, plain.size(), plain) == 0) {
                w.out.replace(0, plain.size(), half);
                break;
            }
        }
    }
}

// The user dictionary for UniDic lies beside the one for the IPA dictionary, wherever that is
// (installed or in the build tree); none when the IPA dictionary has none.
std::string UnidicUserDictionary(const std::string& ipaUserDictionary) {
    if (ipaUserDictionary.empty()) return {};
    const std::size_t slash = ipaUserDictionary.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : ipaUserDictionary.substr(0, slash + 1);
    return folder + "sorone_unidic_user.dic";
}

// Every kanji that no rule and no dictionary word read: read from the kanji table.
void ReadKanjiLeft(std::vector<Word>& words) {
    for (Word& w : words)
        if (w.kanji && HoldsKanji(w.out)) w.out = ReadKanjiFromTable(w.out);
}

// The first kanji of a line's words, as bits of a mask where kanji may share a bit: a rule that
// looks for a word starting with a kanji (山, 々, 何) need not walk a line where its bit is unset.
class FirstKanji {
public:
    void Add(std::string_view word) {
        const auto* p = reinterpret_cast<const unsigned char*>(word.data());
        // Kanji are three or four bytes long in UTF-8.
        if (word.empty() || p[0] < 0xE0) return;
        const std::size_t length = Utf8SequenceLength(p, word.size());
        if (length >= 3) m_bits |= Bit(DecodeUtf8Sequence(p, length));
    }
    // Whether a word may start with one of kanji.
    bool Any(std::u32string_view kanji) const {
        for (char32_t c : kanji)
            if (m_bits & Bit(c)) return true;
        return false;
    }

private:
    static std::uint64_t Bit(char32_t c) { return std::uint64_t{1} << (c % 64); }
    std::uint64_t m_bits = 0;
};

}  // namespace

KanaReadingEngine::KanaReadingEngine(std::unique_ptr<MeCab::Model> model,
                                     std::unique_ptr<MeCab::Tagger> tagger, const Options& options)
    : m_model(std::move(model)),
      m_tagger(std::move(tagger)),
      m_format(options.dictionary == Dictionary::Unidic ? &UnidicFormat() : &IpaDictionaryFormat()),
      m_dictionaryDir(options.dictionaryDir),
      m_readingRules(options.readingRules) {}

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
    // MeCab has mapped the dictionary's files: a lookup reads only the pages it touches.
    AdviseRandomReads(options.dictionaryDir);
    std::unique_ptr<MeCab::Tagger> tagger(model->createTagger());
    if (!tagger) return nullptr;
    return std::unique_ptr<KanaReadingEngine>(
        new KanaReadingEngine(std::move(model), std::move(tagger), options));
}

std::unique_ptr<KanaReadingEngine> KanaReadingEngine::OpenFirst(
    const std::vector<Options>& choices) {
    for (const Options& options : choices) {
        if (std::unique_ptr<KanaReadingEngine> engine = Open(options)) return engine;
    }
    return nullptr;
}

KanaReadingEngine::Options KanaReadingEngine::DefaultOptions() {
    Options options;
    const char* dicdir = std::getenv("SORONE_MECAB_DICDIR");
    options.dictionaryDir = dicdir ? dicdir : SORONE_MECAB_DICDIR_DEFAULT;
    const char* userdic = std::getenv("SORONE_MECAB_USERDIC");
    options.userDictionary = userdic ? userdic : ProgramUserDictionary();
    return options;
}

std::vector<KanaReadingEngine::Options> KanaReadingEngine::DictionaryChoices(
    std::string_view forced, const std::string& unidicDir, const Options& ipa) {
    Options unidic = ipa;
    unidic.dictionary = Dictionary::Unidic;
    unidic.dictionaryDir = unidicDir;
    unidic.userDictionary = UnidicUserDictionary(ipa.userDictionary);
    if (forced == "ipadic") return {ipa, unidic};
    return {unidic, ipa};
}

std::vector<KanaReadingEngine::Options> KanaReadingEngine::DefaultChoices() {
    const char* forced = std::getenv("SORONE_DICTIONARY");
    const char* unidic = std::getenv("SORONE_UNIDIC_DICDIR");
    return DictionaryChoices(forced ? forced : "", unidic ? unidic : SORONE_UNIDIC_DICDIR_DEFAULT,
                             DefaultOptions());
}

const char* KanaReadingEngine::DictionaryName() const { return m_format->Name(); }

std::vector<std::string> KanaReadingEngine::DictionaryFiles() const {
    std::vector<std::string> files;
    for (const char* name : {"matrix.bin", "sys.dic", "char.bin", "unk.dic"})
        files.push_back(m_dictionaryDir + "/" + name);
    return files;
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
        emit(line.size(), m_readingRules ? ReadKanjiFromTable(line) : std::string(line), false,
             false);
        return;
    }

    std::vector<Word> words;
    words.reserve(line.size() / 3 + 1);
    FirstKanji firstKanji;
    bool numbers = false;       // a word of the class Number (八, 12)
    bool unvoicedSeen = false;  // a word that has a reading without its compound voicing
    const char* const begin = lattice->sentence();
    std::size_t at = 0;
    for (const MeCab::Node* node = lattice->bos_node(); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        const auto start = static_cast<std::size_t>(node->surface - begin);
        const bool afterGuessed = !words.empty() && words.back().guessed;
        Word& w = words.emplace_back();
        w.gap = line.substr(at, start - at);
        w.surface = std::string_view(node->surface, node->length);
        w.kanji = HoldsKanji(w.surface);
        if (w.kanji) firstKanji.Add(w.surface);
        w.guessed = node->stat == MECAB_UNK_NODE;
        // Only a word that holds a kanji is read from the dictionary (see PlainOut).
        WordDescription d = m_format->Describe(node->feature, !w.guessed && w.kanji);
        if (m_readingRules && afterGuessed && w.gap.empty())
            SuffixAfterGuessedWord(lattice, start, node, d);
        if (m_readingRules && d.personName && node->length > 3 && node->prev &&
            node->prev->stat == MECAB_BOS_NODE && node->next && node->next->stat == MECAB_EOS_NODE)
            CommonWordForLoneName(lattice, start, node, d);
        w.wordClass = d.wordClass;
        w.reading = std::move(d.reading);
        w.baseReading = std::move(d.baseReading);
        w.unvoicedReading = std::move(d.unvoicedReading);
        w.closesCompounds = d.closesCompounds;
        w.noun = d.noun;
        w.place = d.place;
        w.sinoJapanese = d.sinoJapanese;
        numbers |= w.wordClass == WordClass::Number;
        unvoicedSeen |= !w.unvoicedReading.empty();
        at = start + node->length;
    }
    const std::string tail(line.substr(at));

    // Each rule below walks the line only where a word it looks for may be in it.
    const bool what = firstKanji.Any(U"何");
    if (m_readingRules) {
        if (firstKanji.Any(U"十")) SplitMinutes(words);
        if (unvoicedSeen) UnvoiceOutsideCompounds(words);
    }
    for (Word& w : words) w.out = PlainOut(w);
    if (m_readingRules) {
        const auto lookUpCounter = [this](std::string_view w) { return LookUpCounter(w); };
        if (what) CountWhat(words, lookUpCounter);
        if (numbers || what || firstKanji.Any(U"十")) {  // 十分 split into 十 and 分
            ReadNumbers(words);
            ReadDigitCounters(words, lookUpCounter);
            if (firstKanji.Any(U"年")) ReadYearBeforeNumber(words);
        }
        if (what) ReadWhat(words);
        if (firstKanji.Any(U"日口会時箱玉")) ReadVoicedHeads(words);
        if (firstKanji.Any(U"山")) ReadMountainNames(words);
        if (firstKanji.Any(U"中")) ReadThroughoutPlace(words);
        if (firstKanji.Any(U"父母兄姉皆")) ReadFamilyAddressed(words);
        if (firstKanji.Any(U"月")) ReadMonthWithoutNumber(words);
        if (firstKanji.Any(U"入")) ReadTakeALiking(words);
        if (firstKanji.Any(U"空")) ReadHungry(words);
        if (firstKanji.Any(U"降")) ReadFalling(words);
        // The repeat mark after a word of one kanji: the pair as the dictionary reads it on its
        // own (時々 ときどき), or else the kanji's reading said twice.
        for (std::size_t i = 1; firstKanji.Any(U"々") && i < words.size(); ++i) {
            if (words[i].surface != "々" || !words[i].gap.empty()) continue;
            Word& before = words[i - 1];
            const std::u32string kanji = DecodeUtf8(before.surface);
            if (kanji.size() != 1 || !IsKanji(kanji[0]) || before.out.empty()) continue;
            const std::optional<WordDescription> pair =
                LookUpAlone(std::string(before.surface) + "々");
            if (pair && !pair->reading.empty()) {
                before.out = KatakanaToHiragana(pair->reading);
                words[i].out.clear();
                words[i].joined = true;
            } else if (before.out != before.surface) {
                words[i].out = before.out;
            }
        }
        ReadKanjiLeft(words);
        ReadHalfVoicedAfterSmallTsu(words);
    }

    for (const Word& w : words) {
        emit(w.gap.size(), w.gap, false, false);
        emit(w.surface.size(), w.out, w.wordClass == WordClass::Particle, w.joined);
    }
    emit(tail.size(), tail, false, false);
}

void KanaReadingEngine::SuffixAfterGuessedWord(const MeCab::Lattice* lattice, std::size_t start,
                                               const mecab_node_t* node,
                                               WordDescription& description) const {
    if (description.wordClass == WordClass::Suffix || description.wordClass == WordClass::Counter)
        return;
    const std::u32string characters = DecodeUtf8(std::string_view(node->surface, node->length));
    if (characters.size() != 1 || !IsKanji(characters[0])) return;
    // A suffix after it makes it a word of its own (ザルツベルガー爺さん じいさん).
    if (node->next && node->next->stat == MECAB_NOR_NODE &&
        m_format->Describe(node->next->feature, true).wordClass == WordClass::Suffix)
        return;
    // The entries of the dictionary that begin where the word does and have its length.
    const MeCab::Node* best = nullptr;
    std::optional<WordDescription> suffix;
    for (const MeCab::Node* other = lattice->begin_nodes(start); other; other = other->bnext) {
        if (other->stat != MECAB_NOR_NODE || other->length != node->length) continue;
        WordDescription d = m_format->Describe(other->feature, true);
        if (d.wordClass != WordClass::Suffix || d.reading.empty()) continue;
        if (!best || other->wcost < best->wcost) {
            best = other;
            suffix = std::move(d);
        }
    }
    if (suffix) description = std::move(*suffix);
}

void KanaReadingEngine::CommonWordForLoneName(const MeCab::Lattice* lattice, std::size_t start,
                                              const mecab_node_t* node,
                                              WordDescription& description) const {
    const MeCab::Node* best = nullptr;
    std::optional<WordDescription> common;
    for (const MeCab::Node* other = lattice->begin_nodes(start); other; other = other->bnext) {
        if (other->stat != MECAB_NOR_NODE || other->length != node->length) continue;
        WordDescription d = m_format->Describe(other->feature, true);
        if (d.personName || d.reading.empty()) continue;
        if (!best || other->wcost < best->wcost) {
            best = other;
            common = std::move(d);
        }
    }
    if (common) description = std::move(*common);
}

std::optional<WordDescription> KanaReadingEngine::LookUpAlone(std::string_view word) const {
    std::unique_ptr<MeCab::Lattice> lattice(m_model->createLattice());
    const std::string sentence(word);
    lattice->set_sentence(sentence.c_str(), sentence.size());
    if (!m_tagger->parse(lattice.get())) return std::nullopt;
    const MeCab::Node* node = lattice->bos_node()->next;
    if (!node || node->stat != MECAB_NOR_NODE || node->length != word.size() || !node->next ||
        node->next->stat != MECAB_EOS_NODE)
        return std::nullopt;
    return m_format->Describe(node->feature, true);
}

std::optional<WordDescription> KanaReadingEngine::LookUpCounter(std::string_view word) const {
    // Two of it: either the number and the word as a counter (二 + 本), or one word that the
    // dictionary reads as ニ and the counter (二月 ニガツ, where the IPA dictionary has months
    // as words of their own and no counter 月).
    std::unique_ptr<MeCab::Lattice> lattice(m_model->createLattice());
    const std::string sentence = "二" + std::string(word);
    lattice->set_sentence(sentence.c_str(), sentence.size());
    if (!m_tagger->parse(lattice.get())) return std::nullopt;
    const MeCab::Node* first = lattice->bos_node()->next;
    if (!first || first->stat != MECAB_NOR_NODE || !first->next) return std::nullopt;
    const MeCab::Node* second = first->next;
    if (first->length == sentence.size() && second->stat == MECAB_EOS_NODE) {
        WordDescription d = m_format->Describe(first->feature, true);
        constexpr std::string_view kTwo = "ニ";
        if (d.baseReading.size() <= kTwo.size() || d.baseReading.compare(0, kTwo.size(), kTwo) != 0)
            return std::nullopt;
        d.wordClass = WordClass::Counter;
        d.baseReading.erase(0, kTwo.size());
        return d;
    }
    if (first->length != 3 || second->stat != MECAB_NOR_NODE || second->length != word.size() ||
        !second->next || second->next->stat != MECAB_EOS_NODE)
        return std::nullopt;
    if (m_format->Describe(first->feature, true).wordClass != WordClass::Number)
        return std::nullopt;
    WordDescription d = m_format->Describe(second->feature, true);
    if (d.wordClass != WordClass::Counter || d.baseReading.empty()) return std::nullopt;
    return d;
}
