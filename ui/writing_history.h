#pragma once
// The Writing window's answers in the study history: each answer of a practice round in which
// the kana was not shown (write what you hear, write for the romaji) is recorded as a writing
// answer of its kana, so that it counts into the schedule and the Progress window as the
// quiz's and the drill's answers do; and it is passed on to the store the window had before
// (the quiz's misses, which the listening quiz still draws its kana by).
//
//   WritingHistory history(studyMenu, &quizMisses);
//   history.Answered({U'か', true, U'か', 2300});  // "か" written right, in 2.3 s

#include "study/study_answer.h"
#include "writing/practice.h"

class WritingHistory : public IWritingAnswers {
public:
    // pAlso (may be null) is told of each answer after the history; neither is owned.
    WritingHistory(IAnswerSink& history, IWritingAnswers* pAlso);

    void Answered(const WritingAnswer& answer) override;

private:
    IAnswerSink& m_history;
    IWritingAnswers* m_pAlso;
};
