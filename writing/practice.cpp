#include "writing/practice.h"

#include <vector>

namespace {

// The mean distance of a stroke from its paired one (hundredths of the box) beyond which a kana
// written without the recogniser is taken for another shape.
constexpr double kFarFromTheKana = 14.0;

}  // namespace

WritingJudgement JudgeWriting(const Strokes& strokes, char32_t target,
                              const KanaRecognizer* recognizer) {
    WritingJudgement j;
    j.check = CheckStrokes(strokes, KanaStrokes(target));
    if (recognizer && recognizer->Loaded()) {
        j.recognizerUsed = true;
        const std::vector<char32_t> best = recognizer->Recognize(strokes, ScriptOf(target), 1);
        j.recognised = best.empty() ? 0 : best.front();
        if (j.recognised != FullSizeKana(target)) {
            j.verdict = WritingVerdict::OtherKana;
            return j;
        }
    }
    // Without the recogniser, the strokes must at least lie near the kana's own.
    if (!j.recognizerUsed && j.check.fault == StrokeFault::None &&
        StrokeDistance(strokes, KanaStrokes(target)) > kFarFromTheKana) {
        j.verdict = WritingVerdict::OtherKana;
        return j;
    }
    j.verdict =
        j.check.fault == StrokeFault::None ? WritingVerdict::Right : WritingVerdict::StrokeFault;
    return j;
}

char32_t DrawKana(std::span<const char32_t> pool, char32_t previous, std::mt19937& random) {
    std::vector<char32_t> choices;
    for (char32_t c : pool)
        if (c != previous) choices.push_back(c);
    if (choices.empty()) return pool.empty() ? 0 : pool.front();
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}
