/*
 * Loads sentences with the expected readings of marked kanji, and judges whether a converted text
 * reads such a kanji as expected. ParseLine serves both the loading and the format check, and
 * turns the file's character offsets into the UTF-8 byte offsets that ReadingOfTarget compares
 * with the source map. ReadingOfTarget collects the part of the reading that comes from the
 * target's word, Align divides it among the word's kana and kanji runs, and SharesAs compares the
 * target's run with the expected reading.
 */
#include "conversion/choice/homograph_set.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "conversion/choice/reading_sets.h"
#include "conversion/kana_text.h"
#include "conversion/reading_source_map.h"

namespace {

// One line of the set; nothing when it is not of the format (why in error).
std::optional<HomographSentence> ParseLine(const std::string& line, std::string& error) {
    const std::size_t colon = line.find(':');
    const std::size_t tab = line.find('\t');
    // The first colon must come before the first tab; one that comes later belongs to a target and
    // leaves the line without an ID.
    if (colon == std::string::npos || tab == std::string::npos || colon > tab) {
        error = "not ID:sentence<TAB>targets";
        return std::nullopt;
    }
    HomographSentence sentence{line.substr(0, colon), line.substr(colon + 1, tab - colon - 1), {}};
    const std::u32string text = DecodeUtf8(sentence.text);
    // at starts on the tab, so at least one field is parsed, and an empty field is refused for
    // having no colons.
    std::size_t at = tab;
    while (at != std::string::npos) {
        const std::size_t next = line.find('\t', at + 1);
        const std::string field =
            line.substr(at + 1, next == std::string::npos ? next : next - at - 1);
        at = next;
        const std::size_t first = field.find(':');
        const std::size_t second = first == std::string::npos ? first : field.find(':', first + 1);
        char* end = nullptr;
        // The number must stop right at the first colon, so "3x:" is refused.
        const unsigned long offset = std::strtoul(field.c_str(), &end, 10);
        if (second == std::string::npos || end != field.c_str() + first || first == 0 ||
            second == first + 1 || second + 1 == field.size()) {
            error = "target not OFFSET:KANJI:READING: " + field;
            return std::nullopt;
        }
        const std::u32string kanji = DecodeUtf8(field.substr(first + 1, second - first - 1));
        // The offset is tested first because compare throws when it starts past the end.
        if (offset > text.size() || text.compare(offset, kanji.size(), kanji) != 0) {
            error = "no " + field.substr(first + 1, second - first - 1) + " at " +
                    std::to_string(offset);
            return std::nullopt;
        }
        // For 今日は雨 and offset 3, the three characters before 雨 take 9 bytes, so the target is
        // stored at 9. The expected reading is folded here, and what is compared with it later
        // must be folded too.
        sentence.targets.push_back({EncodeUtf8(text.substr(0, offset)).size(), EncodeUtf8(kanji),
                                    Fold(field.substr(second + 1))});
    }
    return sentence;
}

// Kana that a reading writes as the sentence does (after katakana become hiragana).
bool IsLiteral(char32_t c) { return (c >= U'ぁ' && c <= U'ゖ') || c == U'ー' || c == U'ヴ'; }

// A stretch of the word that is all literal kana or all other characters. start and end count
// characters of the reading and mean something only after Align has returned true, as a failed try
// leaves its last values behind.
struct Run {
    std::u32string surface;
    bool literal;
    std::size_t start = 0, end = 0;  // the part of the reading it gave
};

// Gives each run its part of reading from position at on: a literal run itself, a run of kanji
// at least one character up to where the next literal run is found. False when none fits.
bool Align(std::vector<Run>& runs, std::size_t run, const std::u32string& reading, std::size_t at) {
    if (run == runs.size()) return at == reading.size();
    Run& r = runs[run];
    r.start = at;
    if (r.literal) {
        if (reading.compare(at, r.surface.size(), r.surface) != 0) return false;
        r.end = at + r.surface.size();
        return Align(runs, run + 1, reading, r.end);
    }
    // Tries the shortest share first and lengthens it when the later runs do not fit. For 食べ物 read
    // たべもの, 食 takes た, べ matches itself, and 物 first tries も, which leaves の over, then takes もの.
    for (r.end = at + 1; r.end <= reading.size(); ++r.end)
        if (Align(runs, run + 1, reading, r.end)) return true;
    return false;
}

// Whether the target's expected reading is its share of part, a run's reading: all of it for a
// run of the target alone, else a start, an end or an inside of it as the target stands at
// index of a run of length.
bool SharesAs(const std::u32string& part, std::size_t index, std::size_t length,
              const std::string& expected) {
    const auto is = [&](std::size_t from, std::size_t to) {
        return Fold(EncodeUtf8(part.substr(from, to - from))) == expected;
    };
    if (length == 1) return is(0, part.size());
    // Where the reading divides between the kanji of a run is not known, so one fitting cut that
    // matches is enough. For 雨 in 大雨, read おおあめ, the cuts that reach the end are おあめ, あめ and め,
    // and an expected あめ is found among them.
    for (std::size_t from = 0; from < part.size(); ++from)
        for (std::size_t to = from + 1; to <= part.size(); ++to) {
            if (to - from == part.size()) continue;
            const bool fits = index == 0            ? from == 0
                              : index + 1 == length ? to == part.size()
                                                    : from > 0 && to < part.size();
            if (fits && is(from, to)) return true;
        }
    return false;
}

}  // namespace

// Appends to sentences without clearing it; after a bad line, the sentences before it are already
// in.
bool ReadHomographSet(const std::string& path, std::vector<HomographSentence>& sentences,
                      std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::optional<HomographSentence> sentence = ParseLine(line, error);
        if (!sentence) {
            // Skipped lines are counted as well, so the number is the line's place in the file.
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
        sentences.push_back(std::move(*sentence));
    }
    return true;
}

// Only the first line that is neither empty nor a comment decides. A file without one, or one that
// cannot be opened, gives false.
bool IsHomographSet(const std::string& path) {
    std::ifstream in(path);
    std::string line, error;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') return ParseLine(line, error).has_value();
    return false;
}

TargetReading ReadingOfTarget(std::string_view text, const std::vector<ReadingSegment>& segments,
                              const HomographTarget& target) {
    std::string reading;
    for (const ReadingSegment& s : segments) reading += s.reading;
    const ReadingSourceMap map(segments, reading);
    // The bytes of the reading whose words hold the target, and those words.
    std::size_t from = reading.size(), to = 0, wordStart = text.size(), wordEnd = 0;
    // Walks the reading a character at a time; the width is at least 1, so that a byte with no
    // valid sequence still moves at forward.
    for (std::size_t at = 0; at < reading.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(reading.data()) + at;
        const std::size_t width =
            std::max<std::size_t>(1, Utf8SequenceLength(p, reading.size() - at));
        const std::optional<SourceRange> source = map.SourceOf(at, width);
        // Both ranges leave out their end: a target at bytes 9 to 12 meets a source at 6 to 12,
        // but not one at 6 to 9.
        if (source && source->offset < target.offset + target.kanji.size() &&
            target.offset < source->offset + source->length) {
            from = std::min(from, at);
            to = at + width;
            wordStart = std::min(wordStart, source->offset);
            wordEnd = std::max(wordEnd, source->offset + source->length);
        }
        at += width;
    }
    TargetReading result;
    // from started at the reading's end and to at 0, so this holds when nothing met the target,
    // and the result stays empty.
    if (from >= to) return result;
    result.word = std::string(text.substr(wordStart, wordEnd - wordStart));
    result.reading = reading.substr(from, to - from);

    // Word and reading both become hiragana, so that katakana in the word can match as a literal
    // run. index is counted before that change and relies on it keeping the number of characters.
    const std::u32string surface = DecodeUtf8(KatakanaToHiragana(result.word));
    const std::u32string read = DecodeUtf8(KatakanaToHiragana(result.reading));
    const std::size_t index = DecodeUtf8(text.substr(wordStart, target.offset - wordStart)).size();
    std::vector<Run> runs;
    for (char32_t c : surface) {
        if (runs.empty() || runs.back().literal != IsLiteral(c)) runs.push_back({{}, IsLiteral(c)});
        runs.back().surface.push_back(c);
    }
    // When the kana cannot be matched, the whole word becomes one run with the whole reading,
    // replacing the positions that the failed try left.
    if (!Align(runs, 0, read, 0)) runs = {{surface, false, 0, read.size()}};
    std::size_t runStart = 0;
    for (const Run& run : runs) {
        // Picks the run that holds the target's first character; index - runStart is its place
        // within that run.
        if (index < runStart + run.surface.size()) {
            const std::u32string part = read.substr(run.start, run.end - run.start);
            result.part = EncodeUtf8(part);
            result.right = SharesAs(part, index - runStart, run.surface.size(), target.expected);
            break;
        }
        runStart += run.surface.size();
    }
    return result;
}
