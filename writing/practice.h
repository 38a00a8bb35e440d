#pragma once
// Handwriting practice without widgets: judging a written kana, drawing the next one to write,
// and telling an observer how each answer went (the quiz's memory of misses listens to it).
//
//   JudgeWriting(strokes, U'あ', &recognizer)   // recognised as あ, strokes in order: Right
//
// A kana is written right when the recogniser reads it as that kana (within its script; a small
// kana as its full-size one) and its strokes pass the check (writing/stroke_check.h). Without a
// model the strokes are only checked against the stroke table, and must lie near its strokes.

#include <random>
#include <span>

#include "writing/kana_recognizer.h"
#include "writing/stroke_check.h"

enum class PracticeMode {
    Copy,    // write the kana shown, its stroke order beside it
    Hear,    // write the kana whose clip plays
    Romaji,  // write the kana of the romaji shown
};

// A question's first answer: the kana asked, whether it was written right, what the recogniser
// read it as (0: nothing, or no model) and the milliseconds from the question to the check
// (-1 when not known).
struct WritingAnswer {
    char32_t kana = 0;
    bool bRight = false;
    char32_t recognised = 0;
    int msTaken = -1;
};

// Told of each answer of a round in which the learner was not shown the kana (Hear, Romaji).
class IWritingAnswers {
public:
    virtual ~IWritingAnswers() = default;
    virtual void Answered(const WritingAnswer& answer) = 0;
};

enum class WritingVerdict {
    Right,
    OtherKana,    // recognised as another kana (recognised), or not at all (recognised 0)
    StrokeFault,  // recognised as the kana, but check holds a fault
};

struct WritingJudgement {
    WritingVerdict verdict = WritingVerdict::OtherKana;
    char32_t recognised = 0;  // the recogniser's best of the target's script; 0: none or no model
    bool recognizerUsed = false;
    StrokeCheck check;
};

// strokes judged as target (a kana of the stroke table); recognizer may be null or not loaded.
WritingJudgement JudgeWriting(const Strokes& strokes, char32_t target,
                              const KanaRecognizer* recognizer);

// The next kana to write: one of pool, by random, never previous again while pool has another.
char32_t DrawKana(std::span<const char32_t> pool, char32_t previous, std::mt19937& random);
