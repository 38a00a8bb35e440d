#include "conversion/choice/reading_sets.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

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

bool HoldsDigits(const std::string& text) {
    for (char32_t c : DecodeUtf8(text))
        if ((c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９')) return true;
    return false;
}

}  // namespace

std::string Fold(const std::string& reading) {
    std::u32string in = DecodeUtf8(KatakanaToHiragana(reading));
    std::u32string out;
    for (std::size_t k = 0; k < in.size(); ++k) {
        char32_t c = in[k];
        if (std::u32string_view(U"、。，．,.!?！？「」『』・… 　").find(c) !=
            std::u32string_view::npos)
            continue;
        // ヴ, which katakana words keep, is the sound that hiragana write ゔ.
        if (c == U'ヴ') c = U'ゔ';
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
        // いう is said ゆう (言う) whatever comes before it, so that ていう folds as てゆう on
        // both sides rather than as てえう on one.
        if (c == U'い' && k + 1 < in.size() && in[k + 1] == U'う') c = U'ゆ';
        if (!out.empty() && c == U'い' && VowelOf(out.back()) == U'え') c = U'え';
        if (!out.empty() && c == U'う' && VowelOf(out.back()) == U'お') c = U'お';
        out.push_back(c);
    }
    return EncodeUtf8(out);
}

long IdNumber(const std::string& id) {
    const std::size_t digits = id.find_last_not_of("0123456789");
    if (digits + 1 >= id.size()) return -1;
    return std::strtol(id.c_str() + digits + 1, nullptr, 10);
}

std::string AsTheSetWrites(const SetSentence& sentence, const std::string& reading) {
    return sentence.pronounced ? Fold(reading) : reading;
}

bool ReadSentenceSet(const std::string& path, std::vector<SetSentence>& sentences,
                     int& withDigits) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t colon = line.find(':');
        const std::size_t tab = line.find('\t');
        SetSentence s;
        s.id = line.substr(0, colon);
        s.pronounced = tab != std::string::npos;
        if (s.pronounced) {
            s.text = line.substr(colon + 1, tab - colon - 1);
            s.expected = Fold(line.substr(tab + 1));
            if (HoldsDigits(s.text)) {
                ++withDigits;
                continue;
            }
        } else {
            SplitRuby(line.substr(colon + 1), s.text, s.expected);
        }
        sentences.push_back(std::move(s));
    }
    return true;
}

bool OpenForLearning(const std::string& dictionary, bool choice, const std::string& path,
                     std::unique_ptr<KanaReadingEngine>& engine,
                     std::vector<SetSentence>& sentences, int& withDigits) {
    for (KanaReadingEngine::Options options : KanaReadingEngine::DefaultChoices()) {
        if ((options.dictionary == KanaReadingEngine::Dictionary::Unidic) !=
            (dictionary == "unidic"))
            continue;
        options.choice = choice;
        // The tools read candidates and tied words, and the second opinion as the program
        // reads it: with no second opinion of its own.
        options.secondOpinion.reset();
        engine = KanaReadingEngine::Open(options);
    }
    if (!engine) {
        std::fprintf(stderr, "cannot open %s\n", dictionary.c_str());
        return false;
    }
    if (!ReadSentenceSet(path, sentences, withDigits)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    return true;
}
