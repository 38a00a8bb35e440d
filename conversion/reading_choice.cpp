#include "conversion/reading_choice.h"

#include <algorithm>
#include <cstring>

namespace {

#include "reading_choice_weights.inc"

// What stands for a word next to the one a feature is about: its surface, or the line's edge.
std::string_view Neighbour(const std::vector<Word>& words, std::size_t i, int step) {
    if ((step < 0 && i == 0) || (step > 0 && i + 1 >= words.size())) return "^";
    const Word& w = words[step < 0 ? i - 1 : i + 1];
    // A space between parts the words as the line's edge does.
    if (!(step < 0 ? words[i].gap : w.gap).empty()) return "^";
    return w.surface;
}

}  // namespace

std::vector<std::string> ChoiceFeatures(const std::vector<Word>& words, int rank) {
    std::vector<std::string> features;
    features.push_back("k:" + std::to_string(rank));
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        if (!w.kanji) continue;
        // A word a rule read with the one before it counts with that one.
        std::string read = std::string(w.surface) + "/" + w.out;
        if (w.joined) read += "+";
        features.push_back("w:" + read);
        features.push_back("b:" + std::string(Neighbour(words, i, -1)) + "_" + read);
        features.push_back("a:" + read + "_" + std::string(Neighbour(words, i, 1)));
    }
    return features;
}

const ReadingChoiceModel& ReadingChoiceModel::Unidic() {
    static const ReadingChoiceModel model(kUnidicWeights, std::size(kUnidicWeights) - 1);
    return model;
}

const ReadingChoiceModel& ReadingChoiceModel::Ipa() {
    static const ReadingChoiceModel model(kIpaWeights, std::size(kIpaWeights) - 1);
    return model;
}

ReadingChoiceModel::ReadingChoiceModel(const Weight* weights, std::size_t size)
    : m_weights(weights), m_size(size) {
    for (std::size_t i = 0; i < size; ++i) {
        const std::string_view feature(weights[i].feature);
        if (!feature.starts_with(kTiedFeature)) {
            m_weighsPaths = true;
            continue;
        }
        const std::string_view spelling = feature.substr(kTiedFeature.size());
        m_tiedSurfaces.insert(spelling.substr(0, spelling.find('/')));
    }
}

const ReadingChoiceModel::Weight* ReadingChoiceModel::LowerBound(std::string_view key) const {
    return std::lower_bound(
        m_weights, m_weights + m_size, key,
        [](const Weight& w, std::string_view k) { return std::string_view(w.feature) < k; });
}

bool ReadingChoiceModel::HasTied(std::string_view surface) const {
    return m_tiedSurfaces.count(surface) != 0;
}

std::vector<std::string> ReadingChoiceModel::TiedFeatures(std::string_view surface,
                                                          std::string_view reading,
                                                          const TiedContext& context) {
    std::string own(kTiedFeature);
    own.append(surface).append("/").append(reading);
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
    double score = costAbove == 0 ? 0 : costAbove * weight(kCostFeature);
    for (const std::string& f : features) score += weight(f.c_str());
    return score;
}
