/*
 * Scores alternative readings of a line against the best path's reading, using sorted tables of
 * feature strings and weights. PathFeatures turns the evidence about one path into feature
 * strings, and Score sums their weights together with a share for the path's extra cost.
 * SettledSpans and KeepsSettled work as a pair: the first takes from one path's words the
 * stretches that must stay, the second tests another path's words against them, so both need the
 * same begin pointer. Tied readings of a single word go through HasTied, a cheap test, and then
 * TiedWeight. The model's constructor derives the filter, the surface set and the cost bound once,
 * and the later lookups only read them.
 */
#include "conversion/reading_choice.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "conversion/kana_text.h"
#include "conversion/reading_rules.h"

namespace {

// One of ReadingChoiceModel::m_tiedFilter's 1024 bits, from a spelling's length and first three
// bytes (the first character of a kanji word).
std::size_t TiedFilterBit(std::string_view spelling) {
    // The length goes in first and is shifted up by each byte, so 今日 (6 bytes, starting E4 BB 8A)
    // gives 0x06E4BB8A. After three bytes only the length's low 8 bits are left.
    auto key = static_cast<std::uint32_t>(spelling.size());
    for (std::size_t i = 0; i < 3 && i < spelling.size(); ++i)
        key = key << 8 | static_cast<unsigned char>(spelling[i]);
    // The product wraps at 32 bits and its top 10 bits are kept, which gives 0 to 1023, the range
    // m_tiedFilter has room for.
    return (key * 0x9E3779B1u) >> (32 - 10);
}

#include "reading_choice_weights.inc"

// Whether a and b are one kana voiced and unvoiced (か が, は ば, は ぱ), either way round.
bool VoicingPair(char32_t a, char32_t b) {
    // The two strings are matched by index, so they must stay equally long and in step. はひふへほ
    // stands twice to pair once with ば and once with ぱ; ば and ぱ are not a pair with each other.
    static constexpr std::u32string_view kUnvoiced =
        U"かきくけこさしすせそたちつてとはひふへほはひふへほ";
    static constexpr std::u32string_view kVoiced =
        U"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ";
    // Katakana lie 0x60 above the hiragana of the same sound.
    const auto hiragana = [](char32_t c) { return c >= U'ァ' && c <= U'ヶ' ? c - 0x60 : c; };
    a = hiragana(a);
    b = hiragana(b);
    for (std::size_t i = 0; i < kUnvoiced.size(); ++i)
        if ((a == kUnvoiced[i] && b == kVoiced[i]) || (b == kUnvoiced[i] && a == kVoiced[i]))
            return true;
    return false;
}

// A word and the words after it that a rule read together with it (joined), from words[at]:
// where it starts and ends in the line, and its reading; at moves past it.
struct Unit {
    std::size_t start, end;
    std::string reading;
    bool settled;
};
// Needs at to be below words.size(). With a null userSpelling the unit's settled stays false,
// which is enough for a caller that compares only positions and readings.
Unit NextUnit(const std::vector<Word>& words, std::size_t& at, const char* begin,
              const std::function<bool(std::string_view)>* userSpelling) {
    const Word& head = words[at];
    Unit unit{static_cast<std::size_t>(head.surface.data() - begin), 0, head.out, false};
    // The first word is taken whatever its joined flag says, so at advances by at least one and
    // the callers' loops end.
    do {
        const Word& w = words[at];
        unit.end = static_cast<std::size_t>(w.surface.data() + w.surface.size() - begin);
        // The gap before the first word stays out of the reading, just as start leaves it out of
        // the span.
        if (&w != &head) unit.reading.append(w.gap).append(w.out);
        // One settled word settles the whole unit. The user dictionary is asked last, and only
        // about a kanji word that was not guessed.
        if (userSpelling)
            unit.settled = unit.settled || w.joined || w.out != PlainOut(w) ||
                           (w.kanji && !w.guessed && (*userSpelling)(w.surface));
        ++at;
    } while (at < words.size() && words[at].joined);
    return unit;
}

}  // namespace

std::vector<SettledSpan> SettledSpans(const std::vector<Word>& words, const char* begin,
                                      const std::function<bool(std::string_view)>& userSpelling) {
    std::vector<SettledSpan> settled;
    for (std::size_t at = 0; at < words.size();) {
        Unit unit = NextUnit(words, at, begin, &userSpelling);
        if (unit.settled) settled.push_back({unit.start, unit.end, std::move(unit.reading)});
    }
    return settled;
}

bool KeepsSettled(const std::vector<Word>& words, const char* begin,
                  const std::vector<SettledSpan>& settled) {
    std::vector<Unit> units;
    for (std::size_t at = 0; at < words.size();)
        units.push_back(NextUnit(words, at, begin, nullptr));
    for (const SettledSpan& span : settled) {
        // A span must begin exactly where a unit begins; if none does, unit is the end iterator
        // and the path is refused below.
        auto unit = std::find_if(units.begin(), units.end(),
                                 [&span](const Unit& u) { return u.start == span.start; });
        std::string reading;
        // Several units may together cover one span, so their readings are gathered until one
        // reaches its end. A unit that runs past the end fails the next test.
        for (; unit != units.end() && unit->end < span.end; ++unit) reading.append(unit->reading);
        if (unit == units.end() || unit->end != span.end) return false;
        if (reading.append(unit->reading) != span.reading) return false;
    }
    return true;
}

std::size_t EditDistance(std::u32string_view a, std::u32string_view b) {
    // One row of the edit table is enough: row[j] is the distance from the part of a read so far
    // to the first j characters of b. It starts as 0, 1, 2 and so on, the insertions needed from
    // an empty a.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // row[j] still holds the previous row's value here. It is saved before being
            // overwritten because the next column needs it as its diagonal.
            const std::size_t above = row[j];
            // The three choices are dropping a's character, inserting b's, and replacing, which is
            // free when they match. For か against がき the row goes from 0 1 2 to 1 1 2, so the
            // distance is 2.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::vector<std::string> PathFeatures(const PathEvidence& evidence) {
    // A path that reads the line as the best one does gets no features either, however differently
    // it cuts the words.
    if (evidence.rank == 0 || evidence.reading == evidence.first) return {};
    std::vector<std::string> features = {"p:"};
    const int rank = evidence.rank;
    features.push_back(rank == 1 ? "r:1" : rank == 2 ? "r:2" : rank <= 4 ? "r:3" : "r:5");
    const double gap = evidence.costAbove;
    features.push_back(gap < 0.5 ? "g:0"
                       : gap < 1 ? "g:1"
                       : gap < 2 ? "g:2"
                       : gap < 4 ? "g:4"
                                 : "g:+");
    const std::u32string reading = DecodeUtf8(evidence.reading);
    const std::u32string first = DecodeUtf8(evidence.first);
    if (!evidence.second.empty()) {
        if (evidence.second == evidence.reading) {
            features.push_back("o:same");
        } else if (evidence.second == evidence.first) {
            features.push_back("o:first");
        } else {
            const std::u32string second = DecodeUtf8(evidence.second);
            const std::size_t toThis = EditDistance(second, reading);
            const std::size_t toFirst = EditDistance(second, first);
            // When the second opinion is equally far from both readings it favours neither, and no
            // "o:" feature is added.
            if (toThis != toFirst) features.push_back(toThis < toFirst ? "o:nearer" : "o:further");
        }
    }
    const std::size_t changed = EditDistance(reading, first);
    features.push_back(changed == 1 ? "d:1" : changed == 2 ? "d:2" : "d:+");
    // Holds only when the lengths agree and each differing position is a voicing pair. ばし against
    // はし gets both "d:1" and "v:".
    bool voicing = reading.size() == first.size();
    for (std::size_t i = 0; voicing && i < reading.size(); ++i)
        voicing = reading[i] == first[i] || VoicingPair(reading[i], first[i]);
    if (voicing) features.push_back("v:");
    features.push_back(evidence.words == evidence.firstWords  ? "n:same"
                       : evidence.words > evidence.firstWords ? "n:more"
                                                              : "n:fewer");
    return features;
}

const ReadingChoiceModel& ReadingChoiceModel::Unidic() {
    // Built on the first call and shared afterwards. The last element of each array is left out,
    // so an array with one element counts as empty.
    static const ReadingChoiceModel model(
        kUnidicWeights, std::size(kUnidicWeights) - 1,
        {std::begin(kUnidicUserSpellings), std::end(kUnidicUserSpellings) - 1});
    return model;
}

const ReadingChoiceModel& ReadingChoiceModel::Ipa() {
    static const ReadingChoiceModel model(
        kIpaWeights, std::size(kIpaWeights) - 1,
        {std::begin(kIpaUserSpellings), std::end(kIpaUserSpellings) - 1});
    return model;
}

// The table is not copied: m_weights, m_tiedSurfaces and m_userSpellings all point into the
// caller's strings, which must outlive the model.
ReadingChoiceModel::ReadingChoiceModel(const Weight* weights, std::size_t size,
                                       std::vector<std::string_view> userSpellings)
    : m_weights(weights), m_size(size), m_userSpellings(std::move(userSpellings)) {
    std::sort(m_userSpellings.begin(), m_userSpellings.end());
    std::unordered_map<std::string_view, double> most;  // by kind: the most a feature adds
    double cost = 0, reach = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < size; ++i) {
        const std::string_view feature(weights[i].feature);
        if (!feature.starts_with(kTiedFeature)) {
            m_weighsPaths = true;
            // These two are kept out of the per-kind maxima: one is multiplied by the path's cost
            // and the other is a limit, so neither is a fixed gain. They still mark the model as
            // weighing paths.
            if (feature == kCostFeature || feature == kReachFeature) {
                (feature == kCostFeature ? cost : reach) = weights[i].weight;
                continue;
            }
            double& kind = most[feature.substr(0, feature.find(':'))];
            // A new kind starts at 0, so one with only negative weights adds nothing to the bound.
            kind = std::max<double>(kind, weights[i].weight);
            continue;
        }
        const std::string_view spelling = feature.substr(kTiedFeature.size());
        const std::string_view surface = spelling.substr(0, spelling.find('/'));
        m_tiedSurfaces.insert(surface);
        const std::size_t bit = TiedFilterBit(surface);
        m_tiedFilter[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    double highest = 0;
    for (const auto& [kind, weight] : most) highest += weight;
    // With a highest sum of 3 and a cost weight of -0.5, a path 6 above the best can at most break
    // even, so the bound is 6, or reach if that is lower. A cost weight of 0 or more sets no such
    // limit.
    m_reachableCost = cost >= 0 ? reach : std::min(reach, highest / -cost);
}

const ReadingChoiceModel::Weight* ReadingChoiceModel::LowerBound(std::string_view key) const {
    // string_view compares bytes as unsigned, as strcmp does, so this search and the one in Score
    // can share one sorted table.
    return std::lower_bound(
        m_weights, m_weights + m_size, key,
        [](const Weight& w, std::string_view k) { return std::string_view(w.feature) < k; });
}

bool ReadingChoiceModel::HasTied(std::string_view surface) const {
    const std::size_t bit = TiedFilterBit(surface);
    // An unset bit proves the surface absent. A set one may come from another spelling with the
    // same bit, so the set decides.
    if ((m_tiedFilter[bit / 64] >> (bit % 64) & 1) == 0) return false;
    return m_tiedSurfaces.count(surface) != 0;
}

std::vector<std::string> ReadingChoiceModel::TiedFeatures(std::string_view surface,
                                                          std::string_view reading,
                                                          const TiedContext& context) {
    std::string own(kTiedFeature);
    own.append(surface).append("/").append(reading);
    // The copies are made before own is extended below. 今日 read キョウ before は gives "t:今日/キョウ" and
    // "t:今日/キョウ>は", among others.
    std::vector<std::string> features = {own, own + "<", own + ">"};
    features[1].append(context.before);
    features[2].append(context.after);
    // At the edge the word before is "^" already; its kind would count the edge twice.
    if (context.beforeKind != "^") features.push_back(own.append("<@").append(context.beforeKind));
    return features;
}

double ReadingChoiceModel::TiedWeight(std::string_view surface, std::string_view reading,
                                      const TiedContext& context) const {
    double weight = 0;
    for (const std::string& key : TiedFeatures(surface, reading, context)) {
        const Weight* at = LowerBound(key);
        // The lower bound is only the first entry not below the key, so it must be tested for the
        // end and for equality; an unknown key adds nothing.
        if (at != m_weights + m_size && at->feature == key) weight += at->weight;
    }
    return weight;
}

double ReadingChoiceModel::Score(const std::vector<std::string>& features, double costAbove) const {
    const Weight* end = m_weights + m_size;
    const auto weight = [this, end](const char* feature) -> double {
        const Weight* at = std::lower_bound(
            m_weights, end, feature,
            [](const Weight& w, const char* k) { return std::strcmp(w.feature, k) < 0; });
        return at != end && std::strcmp(at->feature, feature) == 0 ? at->weight : 0.0;
    };
    // The best path, with no extra cost and no features, scores exactly 0. With a cost weight of
    // -0.5, a path 2 above it loses 1, so its features must add more than 1 to beat that.
    double score = costAbove == 0 ? 0 : costAbove * weight(kCostFeature);
    for (const std::string& f : features) score += weight(f.c_str());
    return score;
}
