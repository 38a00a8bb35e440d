#pragma once
// Handwriting recognition of the kana with Zinnia and the program's own model, trained at build
// time from the stroke table (writing/make_kana_model.cpp).
//
// The model knows the full-size kana of both scripts, the voiced and half-voiced ones and ゔ ヴ
// (ModelKana). A small kana has the shape of its full-size one and is recognised as it. Some
// kana have the same shape in both scripts (へ ヘ, and nearly り リ, か カ): a kana is recognised
// within the script the learner is writing, the best candidate of that script.
//
// The model file is Zinnia's binary model behind a header of the program's own: a magic line,
// the payload's size and its FNV-1a hash. Load refuses a file that is missing, cut short,
// altered or not a model, with a message, before Zinnia sees it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "writing/stroke_table.h"

enum class KanaScript { Hiragana, Katakana };

// The kana the model is trained on, hiragana then katakana (ゐ ゑ ヰ ヱ, on neither chart, are
// left out).
std::vector<char32_t> ModelKana();
// A kana's label in the model: its UTF-8.
std::string KanaModelLabel(char32_t kana);
// The full-size kana of a small one (ぁ あ, ッ ツ, ゎ わ); any other character as it is.
char32_t FullSizeKana(char32_t c);
KanaScript ScriptOf(char32_t kana);

// The model file's bytes for Zinnia's binary model zinnia.
std::string WrapKanaModel(std::string_view zinnia);
// Zinnia's model inside the model file's bytes file, or nothing with error set.
std::optional<std::string_view> UnwrapKanaModel(std::string_view file, std::string& error);

// Where the model lies: beside the program in its build tree (buildTree, when it runs from
// one), else where it is installed.
std::string KanaModelPath(const std::optional<std::string>& buildTree);

// strokes (any box) as Zinnia sees them, for training and recognition alike: fitted into its
// square box of kRecognizerBox, each stroke smoothed and its points evenly spaced, so that how
// fast the pen moved and the shake of a hand or a mouse do not count.
inline constexpr int kRecognizerBox = 300;
Strokes RecognizerInput(const Strokes& strokes);

class KanaRecognizer {
public:
    KanaRecognizer();
    ~KanaRecognizer();
    KanaRecognizer(const KanaRecognizer&) = delete;
    KanaRecognizer& operator=(const KanaRecognizer&) = delete;

    // Loads the model file at path; false, with Error() saying why, when it is refused.
    bool Load(const std::string& path);
    bool Loaded() const;
    const std::string& Error() const { return m_error; }

    // The kana of script the strokes most look like, best first, up to count of them (small
    // kana are not among them); empty when no model is loaded or there are no strokes.
    std::vector<char32_t> Recognize(const Strokes& strokes, KanaScript script, int count = 5) const;

private:
    struct Model;
    std::unique_ptr<Model> m_model;
    std::string m_error;
};
