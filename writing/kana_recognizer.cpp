/*
 * Recognises a handwritten kana by letting Zinnia classify the strokes and then reordering its
 * best answers by their distance from the stroke table. A model file is Zinnia's data behind a
 * header; Load checks that header with UnwrapKanaModel, the inverse of WrapKanaModel, and keeps
 * the bytes beside the recogniser that reads them. Recognize gives an empty list until a Load has
 * succeeded. It passes Zinnia strokes shaped by RecognizerInput, while the stroke table comparison
 * gets them as written.
 */
#include "writing/kana_recognizer.h"

#include <zinnia.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "conversion/kana_text.h"
#include "writing/stroke_check.h"
#include "writing/stroke_geometry.h"

namespace {

constexpr std::string_view kMagic = "sorone kana model 1\n";
constexpr std::size_t kHeader = kMagic.size() + 16;  // magic, size and hash as 8 bytes each
constexpr std::size_t kMaxModel = 64u << 20;
// How many of Zinnia's best a written kana is compared with stroke by stroke.
constexpr int kCandidates = 10;

// The 64-bit FNV-1a hash; the product wraps modulo 2^64 by design. The bytes are taken as
// unsigned, since a signed char of 0x80 or more would extend its sign into the upper bits and
// change the stored hash.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Lowest byte first whatever the machine's own order, so a model file can move between machines:
// 258 is written as 2, 1 and six zeros.
void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Reads the first 8 bytes and ignores what follows, so a caller may pass the whole tail of a file;
// it must hold at least 8.
std::uint64_t GetU64(std::string_view in) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[static_cast<std::size_t>(i)]);
    return v;
}

// The one kana of a model's label, or 0.
char32_t KanaOfLabel(const char* label) {
    const std::u32string text = label ? DecodeUtf8(label) : std::u32string();
    return text.size() == 1 ? text.front() : 0;
}

bool IsSmall(char32_t c) {
    // Katakana lie 0x60 above their hiragana, so one list serves both scripts: ッ (U+30C3) becomes
    // っ (U+3063).
    const char32_t h = ScriptOf(c) == KanaScript::Katakana ? c - 0x60 : c;
    switch (h) {
        case U'ぁ':
        case U'ぃ':
        case U'ぅ':
        case U'ぇ':
        case U'ぉ':
        case U'っ':
        case U'ゃ':
        case U'ゅ':
        case U'ょ':
        case U'ゎ':
            return true;
        default:
            return false;
    }
}

}  // namespace

// Walks ぁ to ゔ and the same span from ァ: 84 code points, less 10 small kana and 2 obsolete ones,
// leave 72 for each script, hiragana first.
std::vector<char32_t> ModelKana() {
    std::vector<char32_t> kana;
    for (char32_t base : {U'ぁ', U'ァ'})
        for (char32_t c = base; c <= base + (U'ゔ' - U'ぁ'); ++c)
            if (!IsSmall(c) && c != U'ゐ' && c != U'ゑ' && c != U'ヰ' && c != U'ヱ')
                kana.push_back(c);
    return kana;
}

// Unicode puts each small kana listed in IsSmall just before its full-size one: ゃ is U+3083, や
// U+3084.
char32_t FullSizeKana(char32_t c) { return IsSmall(c) ? c + 1 : c; }

KanaScript ScriptOf(char32_t kana) {
    return kana >= U'゠' && kana <= U'ヿ' ? KanaScript::Katakana : KanaScript::Hiragana;
}

std::string WrapKanaModel(std::string_view zinnia) {
    std::string out(kMagic);
    PutU64(out, zinnia.size());
    PutU64(out, Fnv1a(zinnia));
    out.append(zinnia);
    return out;
}

// The view returned points into file, so the caller must keep those bytes alive. error is set only
// on failure.
std::optional<std::string_view> UnwrapKanaModel(std::string_view file, std::string& error) {
    // The length test also guards the reads below, which need a whole header.
    if (file.size() < kHeader || file.substr(0, kMagic.size()) != kMagic) {
        error = "it is not a kana model";
        return std::nullopt;
    }
    const std::uint64_t size = GetU64(file.substr(kMagic.size()));
    const std::string_view payload = file.substr(kHeader);
    if (size != payload.size()) {
        error = "it is cut short or has bytes added";
        return std::nullopt;
    }
    if (GetU64(file.substr(kMagic.size() + 8)) != Fnv1a(payload)) {
        error = "it is damaged";
        return std::nullopt;
    }
    return payload;
}

std::string KanaModelPath(const std::optional<std::string>& buildTree) {
    if (buildTree) return *buildTree + "/" SORONE_KANA_MODEL_IN_BUILD_TREE;
    return SORONE_KANA_MODEL_INSTALLED;
}

Strokes RecognizerInput(const Strokes& strokes) {
    // Points every kSpacing units along a stroke, each the mean of its neighbours kSmooth
    // either side on a finer even resampling.
    constexpr double kSpacing = 6.0;
    constexpr int kFine = 4, kSmooth = 4;
    Strokes out;
    for (const Stroke& stroke : FitToBox(strokes, kRecognizerBox, kRecognizerBox / 10.0)) {
        double length = 0;
        for (std::size_t i = 1; i < stroke.size(); ++i)
            length += std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y);
        // A stroke 60 units long gets 11 points, resampled finely to 41. A dot of length 0 still
        // gets 2.
        const int count = std::max(2, static_cast<int>(length / kSpacing) + 1);
        const Stroke fine = Resample(stroke, (count - 1) * kFine + 1);
        Stroke line;
        for (int k = 0; k < count; ++k) {
            const int centre = k * kFine;
            const int from = std::max(0, centre - kSmooth),
                      to = std::min(static_cast<int>(fine.size()) - 1, centre + kSmooth);
            StrokePoint mean;
            for (int j = from; j <= to; ++j) {
                mean.x += fine[static_cast<std::size_t>(j)].x;
                mean.y += fine[static_cast<std::size_t>(j)].y;
            }
            mean.x /= to - from + 1;
            mean.y /= to - from + 1;
            // The ends stay unaveraged, as a mean there would be one-sided and shorten the stroke.
            // An inner point such as k = 1 is the mean of fine points 0 to 8.
            line.push_back(k == 0 || k == count - 1 ? fine[static_cast<std::size_t>(centre)]
                                                    : mean);
        }
        out.push_back(std::move(line));
    }
    return out;
}

// bytes must neither change nor move while recognizer lives. Members are destroyed in reverse
// order, so the recogniser goes before the bytes it reads.
struct KanaRecognizer::Model {
    std::string bytes;  // the whole file; Zinnia reads its model in place
    std::unique_ptr<zinnia::Recognizer> recognizer;
};

KanaRecognizer::KanaRecognizer() = default;
KanaRecognizer::~KanaRecognizer() = default;

bool KanaRecognizer::Load(const std::string& path) {
    // The old model goes first, so after a failed load Loaded() is false and the former model is
    // no longer used.
    m_model.reset();
    m_error.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_error = "cannot open " + path;
        return false;
    }
    auto model = std::make_unique<Model>();
    model->bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad() || model->bytes.size() > kMaxModel) {
        m_error = "cannot read " + path;
        return false;
    }
    std::string why;
    // The view lies within model->bytes, which moves into m_model along with the recogniser;
    // moving the unique_ptr leaves the string where it is.
    const std::optional<std::string_view> zinnia = UnwrapKanaModel(model->bytes, why);
    if (!zinnia) {
        m_error = path + ": " + why;
        return false;
    }
    model->recognizer.reset(zinnia::Recognizer::create());
    if (!model->recognizer || !model->recognizer->open(zinnia->data(), zinnia->size())) {
        m_error = path + ": Zinnia refused it (" +
                  std::string(model->recognizer ? model->recognizer->what() : "no recogniser") +
                  ")";
        return false;
    }
    m_model = std::move(model);
    return true;
}

bool KanaRecognizer::Loaded() const { return m_model != nullptr; }

std::vector<char32_t> KanaRecognizer::Recognize(const Strokes& strokes, KanaScript script,
                                                int count) const {
    std::vector<char32_t> out;
    if (!m_model || strokes.empty()) return out;
    std::unique_ptr<zinnia::Character> character(zinnia::Character::create());
    character->set_width(kRecognizerBox);
    character->set_height(kRecognizerBox);
    const Strokes fitted = RecognizerInput(strokes);
    for (std::size_t id = 0; id < fitted.size(); ++id)
        for (const StrokePoint& p : fitted[id])
            character->add(id, static_cast<int>(std::lround(p.x)),
                           static_cast<int>(std::lround(p.y)));
    // Asks for as many results as the model has characters, because those of the other script are
    // dropped only afterwards and could otherwise crowd out the wanted ones.
    std::unique_ptr<zinnia::Result> result(
        m_model->recognizer->classify(*character, m_model->recognizer->size()));
    if (!result) return out;
    // Zinnia's best of the script, then among the first kCandidates of them those with as many
    // strokes as were written first, the nearest to their stroke table first.
    std::vector<std::pair<double, char32_t>> ranked;
    for (std::size_t i = 0; i < result->size(); ++i) {
        const char32_t kana = KanaOfLabel(result->value(i));
        if (!kana || ScriptOf(kana) != script) continue;
        // ranked holds only kana of the wanted script, so the limit counts those alone. From the
        // eleventh on the distance is infinite, which keeps them behind every finite one.
        const double distance = static_cast<int>(ranked.size()) < kCandidates
                                    ? StrokeDistance(strokes, KanaStrokes(kana))
                                    : std::numeric_limits<double>::infinity();
        ranked.emplace_back(distance, kana);
    }
    // The sort must be stable: kana with equal distances, the infinite ones included, keep
    // Zinnia's order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < ranked.size() && static_cast<int>(out.size()) < count; ++i)
        out.push_back(ranked[i].second);
    return out;
}

// Writes the label form that KanaOfLabel reads back: one kana in UTF-8.
std::string KanaModelLabel(char32_t kana) { return EncodeUtf8(std::u32string_view(&kana, 1)); }
